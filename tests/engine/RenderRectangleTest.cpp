#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Graphics.h"
#include "engine/HeadlessBackend.h"

// Quads that Graphics copies as rectangles must show what SDL's triangle rasteriser shows for the same
// triangles; quads it must not take as rectangles (rotated, flipped, shaded, overlapping) still come out right.
namespace {

using Engine::Color32;
using Engine::ScreenVertex;
using Engine::Vector2;

constexpr int Size = 64;
constexpr Color32 Backdrop{40, 80, 120, 255};
constexpr Color32 White{255, 255, 255, 255};

// SeeThroughEnds: opaque but for its first and last rows, as a card with rounded corners.
enum class Picture { None, Opaque, SeeThrough, SeeThroughEnds };

// A smooth picture, so that where SDL's rasteriser picks a texel next to the one a copy takes the two differ a
// little, while a texture shown flipped, turned or from the wrong place differs a lot.
constexpr int TextureSize = 32;
constexpr int TexelStep = 8;
// SDL's rasteriser spreads a texture's width less its last texel over the quad, so its texels can lie up to one
// place off those of a copy; with blending that is up to two steps.
constexpr int Tolerance = 2 * TexelStep;

std::shared_ptr<Engine::Texture> MakeTexture(Picture picture) {
    if (picture == Picture::None)
        return nullptr;
    Engine::Image image(TextureSize, TextureSize);
    for (int y = 0; y < TextureSize; ++y)
        for (int x = 0; x < TextureSize; ++x) {
            // Fading by a step a row towards the ends, so that a texel off by one differs only a little.
            const int fromEnd = std::min(y, TextureSize - 1 - y);
            const int alpha = picture == Picture::Opaque           ? 255
                              : picture == Picture::SeeThroughEnds ? 255 - TexelStep * std::max(0, 3 - fromEnd)
                                                                   : (x + y) * TexelStep / 2;
            image.SetPixel(x, y,
                           {static_cast<uint8_t>(x * TexelStep), static_cast<uint8_t>(y * TexelStep), 200,
                            static_cast<uint8_t>(alpha)});
        }
    return Engine::Texture::FromImage(image);
}

struct Corner {
    float X, Y;
    Color32 Colour = White;
    Vector2 Uv;
};

// The rectangle's corners from its top-left, clockwise on the screen, texture upright over it.
std::vector<Corner> Upright(float left, float top, float right, float bottom, Color32 colour = White, float uvLeft = 0,
                            float uvTop = 0, float uvRight = 1, float uvBottom = 1) {
    return {{left, top, colour, {uvLeft, uvTop}},
            {right, top, colour, {uvRight, uvTop}},
            {right, bottom, colour, {uvRight, uvBottom}},
            {left, bottom, colour, {uvLeft, uvBottom}}};
}

// Starting at another corner, the other way round: as a sprite's quad reaches the screen.
std::vector<Corner> FromBottomLeft(std::vector<Corner> corners) {
    return {corners[3], corners[2], corners[1], corners[0]};
}

std::vector<Corner> Rotated(float degrees) {
    std::vector<Corner> corners = Upright(-14, -14, 14, 14);
    const float radians = degrees * 3.14159265f / 180, cos = std::cos(radians), sin = std::sin(radians);
    for (Corner& corner : corners)
        corner = {32 + corner.X * cos - corner.Y * sin, 32 + corner.X * sin + corner.Y * cos, corner.Colour, corner.Uv};
    return corners;
}

const std::vector<int> SpriteOrder{0, 1, 2, 2, 3, 0};
const std::vector<int> FanOrder{0, 1, 2, 0, 2, 3};

struct Case {
    std::string Name;
    Picture Texture;
    std::vector<Corner> Corners;
    std::vector<int> Triangles = SpriteOrder;
    bool IntoRenderTexture = false;
};

std::vector<Case> Cases() {
    const Color32 halfRed{255, 0, 0, 128}, dimRed{204, 26, 26, 255};
    std::vector<Corner> shaded = Upright(8, 8, 40, 40);
    shaded[2].Colour = {0, 255, 0, 255};
    std::vector<Corner> quarterTurned = Upright(8, 8, 40, 40);
    for (size_t i = 0; i < 4; ++i)
        quarterTurned[i].Uv = Upright(8, 8, 40, 40)[(i + 1) % 4].Uv;
    std::vector<Corner> skewed = Upright(8, 8, 40, 40);
    skewed[1].Uv.Y = 0.25f;
    skewed[3].Uv.Y = 0.75f;
    std::vector<Corner> twoQuads = Upright(4, 4, 36, 36, dimRed);
    for (const Corner& corner : FromBottomLeft(Upright(20, 20, 52, 52, halfRed)))
        twoQuads.push_back(corner);
    std::vector<Corner> twoTints = Upright(4, 4, 36, 36, dimRed);
    for (const Corner& corner : Upright(20, 20, 52, 52, halfRed))
        twoTints.push_back(corner);
    std::vector<Corner> twoSizes = Upright(4, 4, 60, 28);
    for (const Corner& corner : Upright(20, 20, 44, 60, White, 0.5f, 0, 1, 0.5f))
        twoSizes.push_back(corner);
    // The second pair shares a side, so it is no quad; what follows must still blend over both.
    const std::vector<int> twoQuadsAndATriangle{0, 1, 2, 2, 3, 0, 4, 5, 7, 4, 5, 6, 6, 7, 4};
    return {
        {"untextured opaque", Picture::None, Upright(8, 8, 40, 40, dimRed)},
        {"untextured half transparent, fan order", Picture::None, Upright(8, 8, 40, 40, halfRed), FanOrder},
        {"opaque texture, from the bottom-left", Picture::Opaque, FromBottomLeft(Upright(8, 8, 40, 40))},
        {"opaque texture tinted", Picture::Opaque, Upright(8, 8, 40, 40, dimRed), FanOrder},
        {"opaque texture half transparent", Picture::Opaque, Upright(8, 8, 40, 40, halfRed)},
        {"see-through texture", Picture::SeeThrough, FromBottomLeft(Upright(8, 8, 40, 40))},
        {"see-through texture tinted", Picture::SeeThrough, Upright(8, 8, 40, 40, halfRed)},
        {"part of the texture", Picture::Opaque, Upright(8, 8, 40, 40, White, 0.25f, 0.5f, 0.75f, 1)},
        {"fractional corners", Picture::Opaque, Upright(8.7f, 8.3f, 40.2f, 48.1f)},
        {"scaled down", Picture::SeeThrough, Upright(16, 16, 35, 29, dimRed)},
        {"opaque between see-through ends, scaled", Picture::SeeThroughEnds, Upright(8, 4, 40, 60)},
        {"opaque between see-through ends, half transparent", Picture::SeeThroughEnds, Upright(8, 4, 40, 60, halfRed)},
        {"partly off the frame", Picture::SeeThrough, Upright(-16, -8, 48, 56)},
        {"into a render texture", Picture::SeeThrough, Upright(8, 8, 40, 40, halfRed), SpriteOrder, true},
        {"flipped texture", Picture::Opaque, Upright(8, 8, 40, 40, White, 1, 0, 0, 1)},
        {"rotated", Picture::Opaque, Rotated(30)},
        {"texture turned a quarter", Picture::Opaque, quarterTurned},
        {"texture skewed", Picture::Opaque, skewed},
        {"shaded corners", Picture::None, shaded},
        {"triangles overlapping on a side", Picture::None, Upright(8, 8, 40, 40, halfRed), {0, 1, 2, 0, 1, 3}},
        {"two quads and a triangle", Picture::Opaque, twoQuads, twoQuadsAndATriangle},
        {"one texture in two tints", Picture::SeeThrough, twoTints, {0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4}},
        {"one texture at two sizes", Picture::SeeThrough, twoSizes, {0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4}},
        {"two quads and a triangle, untextured", Picture::None, twoQuads, twoQuadsAndATriangle},
    };
}

struct RenderRectangleTest : testing::Test {
    Engine::HeadlessBackend backend{Size, Size};
    Engine::Graphics& graphics = backend.Frame();

    Engine::Image Draw(const Case& c, bool triangleByTriangle) {
        const auto target = c.IntoRenderTexture ? Engine::RenderTexture::Create(Size, Size) : nullptr;
        graphics.SetTarget(target);
        graphics.Clear(Backdrop);
        std::vector<ScreenVertex> vertices;
        for (const Corner& corner : c.Corners)
            vertices.push_back({{corner.X, corner.Y}, corner.Colour, corner.Uv});
        const auto texture = MakeTexture(c.Texture);
        // One triangle a call is never taken for a rectangle.
        if (triangleByTriangle)
            for (size_t first = 0; first < c.Triangles.size(); first += 3)
                graphics.DrawGeometry(texture, vertices, std::span(c.Triangles).subspan(first, 3));
        else
            graphics.DrawGeometry(texture, vertices, c.Triangles);
        Engine::Image pixels = graphics.ReadPixels();
        graphics.SetTarget(nullptr);
        backend.Present();
        return pixels;
    }
};

TEST_F(RenderRectangleTest, QuadShowsWhatItsTrianglesShow) {
    for (const Case& c : Cases()) {
        const Engine::Image drawn = Draw(c, false);
        const Engine::Image expected = Draw(c, true);
        int differing = 0, worst = 0;
        for (int y = 0; y < Size; ++y)
            for (int x = 0; x < Size; ++x) {
                const Color32 a = drawn.GetPixel(x, y), b = expected.GetPixel(x, y);
                const int difference =
                    std::max({std::abs(a.R - b.R), std::abs(a.G - b.G), std::abs(a.B - b.B), std::abs(a.A - b.A)});
                worst = std::max(worst, difference);
                differing += difference > Tolerance;
            }
        if (differing) {
        }
        EXPECT_EQ(differing, 0) << c.Name << ": worst difference " << worst;
        EXPECT_NE(drawn.GetPixel(24, 24), Backdrop) << c.Name << ": nothing drawn";
    }
}

} // namespace
