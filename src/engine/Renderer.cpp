#include "engine/Renderer.h"

#include <vector>

#include "engine/Camera.h"
#include "engine/Graphics.h"

namespace Engine {

void Renderer::DrawTriangles(Graphics& graphics, const Camera& camera, const Matrix4& localToWorld,
                             std::span<const Vector3> vertices, std::span<const Color> colors,
                             std::span<const Vector2> uvs, std::span<const int> triangles,
                             const std::shared_ptr<Texture>& texture, Color tint) {
    // Kept between calls: a frame draws many small meshes.
    static std::vector<ScreenVertex> projected;
    projected.resize(vertices.size());
    const float height = static_cast<float>(camera.PixelHeight());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vector3 screen = camera.WorldToScreenPoint(localToWorld.MultiplyPoint(vertices[i]));
        const Color color = colors.empty() ? tint : colors[i] * tint;
        const Vector2 uv = uvs.empty() ? Vector2{} : uvs[i];
        projected[i] = {{screen[0], height - screen[1]}, color.ToColor32(), {uv.X, 1 - uv.Y}};
    }
    graphics.DrawGeometry(texture, projected, triangles);
}

} // namespace Engine
