/*
 * Turns a sprite into four corners with matching texture coordinates and passes them to
 * DrawTriangles.
 */
#include "engine/SpriteRenderer.h"

#include <array>

namespace Engine {

void SpriteRenderer::Draw(Graphics& graphics, const Camera& camera, const Matrix4& localToWorld) const {
    if (!Sprite.Texture)
        return;
    const Rect quad = Sprite.Bounds();
    const Rect uv = Sprite.UvRect();
    const float right = quad.X + quad.Width, top = quad.Y + quad.Height;
    const float uvRight = uv.X + uv.Width, uvTop = uv.Y + uv.Height;
    // Corners run counter-clockwise from the bottom left. The uvs must keep the same order, since
    // the triangles index both; the two triangles share the diagonal from corner 0 to corner 2.
    const std::array<Vector3, 4> vertices{{{quad.X, quad.Y, 0}, {right, quad.Y, 0}, {right, top, 0}, {quad.X, top, 0}}};
    const std::array<Vector2, 4> uvs{{{uv.X, uv.Y}, {uvRight, uv.Y}, {uvRight, uvTop}, {uv.X, uvTop}}};
    static constexpr std::array<int, 6> triangles{0, 1, 2, 2, 3, 0};
    DrawTriangles(graphics, camera, localToWorld, vertices, {}, uvs, triangles, Sprite.Texture, Color);
}

} // namespace Engine
