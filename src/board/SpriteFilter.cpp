/*
 * Builds the quad, texture coordinates and tint of one card face from a pair of sprites, and puts
 * both textures on a material shared by the faces, so a call for one face also affects how the
 * others draw.
 */
#include "board/SpriteFilter.h"

#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"

namespace {

constexpr Engine::Color PaperColor{0.96f, 0.96f, 0.94f, 1};
constexpr Engine::Color PlainBackColor{0.16f, 0.3f, 0.62f, 1};
constexpr Engine::Color Untinted{1, 1, 1, 1};

} // namespace

const std::shared_ptr<Engine::Material>& SpriteFilter::SpriteMaterial() {
    static const std::shared_ptr<Engine::Material> material = std::make_shared<Engine::Material>();
    return material;
}

void SpriteFilter::SetSprites(const Engine::Sprite& frontSprite, const Engine::Sprite& backSprite) {
    const Engine::Sprite& own = isFrontSide ? frontSprite : backSprite;
    // Without a texture the whole unit square stands in, and the tint set below gives the face its
    // look.
    const Engine::Rect uv = own.Texture ? own.UvRect() : Engine::Rect{0, 0, 1, 1};
    const float left = uv.X, right = uv.X + uv.Width, bottom = uv.Y, top = uv.Y + uv.Height;
    auto* renderer = GetComponent<Engine::MeshRenderer>();
    if (!renderer)
        return;
    // Mirrored in u: the face object is seen from its other side once it faces the camera.
    renderer->Mesh.Vertices = {{-1, 1, 0}, {-1, -1, 0}, {1, -1, 0}, {1, 1, 0}};
    // With a picture from u 0.25 to 0.5, the corners at x -1 take 0.5 and those at x 1 take 0.25.
    renderer->Mesh.Uv = {{right, top}, {right, bottom}, {left, bottom}, {left, top}};
    renderer->Mesh.Colors.clear();
    renderer->Mesh.Triangles = {0, 1, 2, 0, 2, 3};
    renderer->CullBackFaces = true;

    const std::shared_ptr<Engine::Material>& material = SpriteMaterial();
    material->SetTexture(FrontTexture, frontSprite.Texture);
    material->SetTexture(BackTexture, backSprite.Texture);
    renderer->SharedMaterial = material;
    renderer->TextureName = isFrontSide ? FrontTexture : BackTexture;
    renderer->Color = own.Texture ? Untinted : isFrontSide ? PaperColor : PlainBackColor;
}
