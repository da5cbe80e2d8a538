#pragma once

#include <memory>
#include <string>

#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/Renderer.h"

namespace Engine {

// Draws a mesh with a texture (or vertex colours only, without one), tinted by Color.
class MeshRenderer : public Renderer {
public:
    Engine::Mesh Mesh;
    std::shared_ptr<Engine::Texture> Texture;
    // When set, the material's texture named TextureName is drawn in place of Texture.
    std::shared_ptr<Engine::Material> SharedMaterial;
    std::string TextureName;
    Engine::Color Color;
    // A triangle shows its front where its corners run clockwise on the screen; culled, its back is not drawn,
    // so a two-faced object (a card) shows the face that looks at the camera.
    bool CullBackFaces = false;

    void Draw(Graphics& graphics, const Camera& camera, const Matrix4& localToWorld) const override;

private:
    // One warning for a mesh whose lists do not match, not one a frame.
    mutable bool warned = false;
};

} // namespace Engine
