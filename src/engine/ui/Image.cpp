/*
 * Fills the object's rect with a sprite or a plain colour, either as one quad or as a radial slice
 * fanned out from the centre. Texture coordinates are turned to count from the top before either
 * shape uses them. The slice is worked out on a square from -1 to 1 and stretched onto the rect,
 * so on an oblong rect its angles are stretched as well.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/ui/MeshBuilder.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {
namespace {

// The sprite's part of its texture as coordinates from the texture's top-left corner.
Rect TopDownUv(const Engine::Sprite& sprite) {
    const Rect uv = sprite.UvRect();
    // A sprite with Y 0 and height 0.25, at the bottom of its texture, gets a top of 1 - 0 - 0.25
    // = 0.75.
    return {uv.X, 1 - uv.Y - uv.Height, uv.Width, uv.Height};
}

Vector2 Direction(Image::Origin origin) {
    switch (origin) {
    case Image::Origin::Bottom: return {0, -1};
    case Image::Origin::Right: return {1, 0};
    case Image::Origin::Top: return {0, 1};
    case Image::Origin::Left: return {-1, 0};
    }
    return {0, -1};
}

} // namespace

void Image::PopulateMesh(MeshBuilder& mesh, float) {
    const RectTransform* transform = Transform();
    if (!transform)
        return;
    const Engine::Rect area = transform->GetRect();
    const Engine::Rect uv = Sprite ? TopDownUv(*Sprite) : Engine::Rect{0, 0, 1, 1};
    if (Type == ImageType::Filled)
        PopulateRadial(mesh, area, uv);
    else
        mesh.AddQuad(area, VertexColor(), uv);
}

AxisSizes Image::LayoutSizes(int axis, float) const {
    if (!Sprite)
        return {};
    const float size = axis == 0 ? Sprite->Rect.Width : Sprite->Rect.Height;
    return {0, size, 0};
}

// Expects uv to count from the top. An amount of zero or less adds nothing, and one above 1 is
// drawn as a full turn.
void Image::PopulateRadial(MeshBuilder& mesh, const Engine::Rect& area, const Engine::Rect& uv) const {
    const float amount = std::clamp(FillAmount, 0.0f, 1.0f);
    if (amount <= 0)
        return;
    // Work on the square from -1 to 1, then map it onto the rect: the slice's edges meet the square's border
    // where a ray from the centre does.
    const float end = amount * 2 * std::numbers::pi_v<float>;
    const float quarter = std::numbers::pi_v<float> / 2;
    // Holds the two edges of the slice and each corner of the square between them. Half a turn
    // gives 0, 45, 135 and 180 degrees, hence three triangles; without the corners the fan would
    // cut straight across them.
    std::vector<float> angles{0};
    for (float corner = quarter / 2; corner < end; corner += quarter)
        angles.push_back(corner);
    angles.push_back(end);
    const Vector2 start = Direction(FillOrigin);
    // Y counts up here, so a negative angle turns clockwise.
    const float turn = FillClockwise ? -1.0f : 1.0f;
    const Color32 color = VertexColor();
    const auto add = [&](Vector2 square) {
        const Vector2 fraction{(square.X + 1) / 2, (square.Y + 1) / 2};
        mesh.AddVertex({area.X + fraction.X * area.Width, area.Y + fraction.Y * area.Height}, color,
                       {uv.X + fraction.X * uv.Width, uv.Y + (1 - fraction.Y) * uv.Height});
    };
    // The mesh may already hold vertices, so the triangles count from this index and not from 0.
    const int centre = static_cast<int>(mesh.Vertices.size());
    add({0, 0});
    for (const float angle : angles) {
        const float c = std::cos(angle * turn);
        const float s = std::sin(angle * turn);
        const Vector2 ray{start.X * c - start.Y * s, start.X * s + start.Y * c};
        // Dividing by the larger component pushes the ray out to the border: (0.71, 0.71) becomes
        // the corner (1, 1). The ray has length 1, so this is not zero.
        const float reach = std::max(std::abs(ray.X), std::abs(ray.Y));
        add({ray.X / reach, ray.Y / reach});
    }
    for (int i = 1; i < static_cast<int>(angles.size()); ++i)
        mesh.AddTriangle(centre, centre + i, centre + i + 1);
}

} // namespace Engine::UI
