#pragma once

namespace Engine {

class Graphics;

// Draws over the world after every camera, in the frame's pixels. A component that implements it (an interface
// canvas) is drawn in hierarchy order while it is active and enabled.
class ScreenOverlay {
public:
    virtual ~ScreenOverlay() = default;
    virtual void DrawOverlay(Graphics& graphics) = 0;
};

} // namespace Engine
