/*
 * Validates the mesh at every draw, then hands its lists to DrawTriangles with the chosen texture.
 */
#include "engine/MeshRenderer.h"

#include <utility>

#include "engine/Log.h"

namespace Engine {

void MeshRenderer::Draw(Graphics& graphics, const Camera& camera, const Matrix4& localToWorld) const {
    if (!Mesh.IsValid()) {
        // exchange returns the old flag, so a run of bad frames logs once; a valid draw resets it,
        // and a later mismatch warns again.
        if (!std::exchange(warned, true))
            Log::Warning("The mesh of '" + Name() + "' is not drawn: its lists do not match its vertices");
        return;
    }
    warned = false;
    // A material without a texture of that name gives null; there is no fallback to Texture.
    const std::shared_ptr<Engine::Texture> drawn = SharedMaterial ? SharedMaterial->GetTexture(TextureName) : Texture;
    DrawTriangles(graphics, camera, localToWorld, Mesh.Vertices, Mesh.Colors, Mesh.Uv, Mesh.Triangles, drawn, Color,
                  CullBackFaces);
}

} // namespace Engine
