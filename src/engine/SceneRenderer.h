#pragma once

namespace Engine {

class Graphics;
class Scene;

// One frame of the scene: the frame starts black; each camera, in increasing Depth, clears its target and
// draws the renderers in front of it far to near; then the screen overlays draw over the frame.
class SceneRenderer {
public:
    static void Render(const Scene& scene, Graphics& graphics);
};

} // namespace Engine
