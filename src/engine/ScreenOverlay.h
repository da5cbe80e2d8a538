#pragma once

namespace Engine {

class Graphics;

// Draws over the world after every camera, in the frame's pixels. A component that implements it (an interface
// canvas) is drawn in hierarchy order while it is active and enabled. Its underlay is drawn behind the world:
// after the main camera cleared the frame, before that camera draws.
class ScreenOverlay {
public:
    virtual ~ScreenOverlay() = default;
    virtual void DrawOverlay(Graphics& graphics) = 0;
    virtual void DrawUnderlay(Graphics&) {}
};

} // namespace Engine
