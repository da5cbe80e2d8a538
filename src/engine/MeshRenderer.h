#pragma once

#include <memory>

#include "engine/Mesh.h"
#include "engine/Renderer.h"

namespace Engine {

// Draws a mesh with a texture (or vertex colours only, without one), tinted by Color.
class MeshRenderer : public Renderer {
public:
    Engine::Mesh Mesh;
    std::shared_ptr<Engine::Texture> Texture;
    Engine::Color Color;

    void Draw(Graphics& graphics, const Camera& camera, const Matrix4& localToWorld) const override;

private:
    // One warning for a mesh whose lists do not match, not one a frame.
    mutable bool warned = false;
};

} // namespace Engine
