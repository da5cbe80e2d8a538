/*
 * Projects a mesh's vertices to the target's pixels, then submits its triangles, either all of
 * them or just those that face the viewer. The static buffers keep their capacity but are shared
 * by all calls, so drawing must not run on several threads at once.
 */
#include "engine/Renderer.h"

#include <vector>

#include "engine/Camera.h"
#include "engine/Graphics.h"

namespace Engine {

void Renderer::DrawTriangles(Graphics& graphics, const Camera& camera, const Matrix4& localToWorld,
                             std::span<const Vector3> vertices, std::span<const Color> colors,
                             std::span<const Vector2> uvs, std::span<const int> triangles,
                             const std::shared_ptr<Texture>& texture, Color tint, bool cullBackFaces) {
    // Kept between calls: a frame draws many small meshes.
    static std::vector<ScreenVertex> projected;
    static std::vector<int> facing;
    projected.resize(vertices.size());
    const float height = static_cast<float>(camera.PixelHeight());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vector3 screen = camera.WorldToScreenPoint(localToWorld.MultiplyPoint(vertices[i]));
        const Color color = colors.empty() ? tint : colors[i] * tint;
        const Vector2 uv = uvs.empty() ? Vector2{} : uvs[i];
        // Both vertical axes are flipped to count from the top: at height 600 a screen y of 100
        // becomes 500, and a v of 0.25 becomes 0.75.
        projected[i] = {{screen[0], height - screen[1]}, color.ToColor32(), {uv.X, 1 - uv.Y}};
    }
    if (!cullBackFaces) {
        graphics.DrawGeometry(texture, projected, triangles);
        return;
    }
    facing.clear();
    // The bound skips an incomplete triple at the end. For corners (0,0), (10,0), (0,10) the
    // product below is 100, so that triangle is kept.
    for (size_t first = 0; first + 3 <= triangles.size(); first += 3) {
        const Vector2 a = projected[triangles[first]].Position, b = projected[triangles[first + 1]].Position,
                      c = projected[triangles[first + 2]].Position;
        // Positions run downwards here, so a clockwise turn on the screen has a positive cross product.
        if ((b.X - a.X) * (c.Y - a.Y) - (b.Y - a.Y) * (c.X - a.X) > 0)
            facing.insert(facing.end(), triangles.begin() + first, triangles.begin() + first + 3);
    }
    graphics.DrawGeometry(texture, projected, facing);
}

} // namespace Engine
