/*
 * Turns the label's text into one textured quad and tells the layout how large that text wants to
 * be. PopulateMesh keeps its picture under a key of what went into it and reuses it while the key
 * stays equal; LayoutSizes keeps a measurement per axis the same way. The rasterizer works in
 * pixels and the rest in canvas units, so the scale is multiplied in and later divided out.
 */
#include "engine/ui/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/MeshBuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextRasterizer.h"

namespace Engine::UI {
namespace {

// White glyphs in the colour.
void Tint(Engine::Image& picture, Color32 color) {
    uint8_t* pixel = picture.Data();
    for (int i = 0; i < picture.Width() * picture.Height(); ++i, pixel += 4) {
        pixel[0] = color.R;
        pixel[1] = color.G;
        pixel[2] = color.B;
        // The glyph's coverage stays in the alpha: 128 under a colour alpha of 128 gives 64.
        pixel[3] = static_cast<uint8_t>(pixel[3] * color.A / 255);
    }
}

} // namespace

void Label::SetText(std::string value) { ChangeLayoutSetting(*this, text, std::move(value)); }
void Label::SetFontSize(float value) { ChangeLayoutSetting(*this, fontSize, value); }
void Label::SetFont(std::shared_ptr<const Font> value) { ChangeLayoutSetting(*this, font, std::move(value)); }
// Alignment does not affect the measured size, so no layout is asked for; the key in PopulateMesh
// picks the change up.
void Label::SetAlignment(TextAnchor value) { alignment = value; }
void Label::SetWordWrap(bool value) { ChangeLayoutSetting(*this, wordWrap, value); }

void Label::PopulateMesh(MeshBuilder& mesh, float scaleFactor) {
    const RectTransform* transform = Transform();
    if (!transform || text.empty())
        return;
    const Engine::Rect area = transform->GetRect();
    const Font& shown = font ? *font : *Font::Default();
    // WrapWidth and FitWidth are never both set. A rect 200 units wide at scale 1.5 gives 300
    // pixels to the one in use.
    const Key key{text,
                  &shown,
                  static_cast<int>(std::lround(fontSize * scaleFactor)),
                  wordWrap ? static_cast<int>(std::lround(area.Width * scaleFactor)) : 0,
                  alignment,
                  VertexColor(),
                  shrinkToFit && !wordWrap ? static_cast<int>(std::lround(area.Width * scaleFactor)) : 0};
    if (!(key == rasterized.Made) || !rasterized.Picture) {
        Engine::Image picture =
            TextRasterizer::Rasterize(text, shown, FittingPixelSize(key, shown), static_cast<float>(key.WrapWidth),
                                      HorizontalFraction(alignment));
        Tint(picture, key.Tint);
        rasterized = {key, picture.Width() > 0 ? Texture::FromImage(std::move(picture)) : nullptr};
    }
    if (!rasterized.Picture)
        return;
    const float width = rasterized.Picture->Width() / scaleFactor;
    const float height = rasterized.Picture->Height() / scaleFactor;
    // A picture wider than the rect makes the difference negative: 140 in 100 at a fraction of 0.5
    // starts 20 units left of the rect.
    const float left = area.X + (area.Width - width) * HorizontalFraction(alignment);
    const float top = area.Y + area.Height - (area.Height - height) * VerticalFraction(alignment);
    // White, because Tint has already put the colour into the texture.
    mesh.AddQuad({left, top - height, width, height}, {255, 255, 255, 255});
}

AxisSizes Label::LayoutSizes(int axis, float width) const {
    const float scale = CanvasScale();
    const int pixelSize = static_cast<int>(std::lround(fontSize * scale));
    const Font& shown = font ? *font : *Font::Default();
    const float wrap = axis == 1 && wordWrap ? width * scale : 0;
    Measured& cached = measured[axis];
    // Alignment and tint stay fixed here, so changing them does not cause a new measurement.
    const Key asked{text, &shown, pixelSize, static_cast<int>(std::lround(wrap)), TextAnchor::UpperLeft, {}};
    if (!(cached.Asked == asked))
        cached = {asked, TextRasterizer::Measure(text, shown, pixelSize, static_cast<float>(asked.WrapWidth))};
    const Vector2 size = cached.Size;
    return {0, (axis == 0 ? size.X : size.Y) / scale, 0};
}

int Label::FittingPixelSize(const Key& key, const Font& shown) const {
    const auto width = [&](int pixelSize) { return TextRasterizer::Measure(text, shown, pixelSize, 0).X; };
    // Measured without wrapping. At size 30, a natural width of 300 and a FitWidth of 200 give an
    // estimate of 20, which is then stepped down while still too wide, but not below 1.
    const float natural = width(key.PixelSize);
    if (key.FitWidth <= 0 || natural <= key.FitWidth)
        return key.PixelSize;
    // Glyphs scale about linearly with the size; hinting may leave the estimate a pixel too wide.
    int size = std::max(1, static_cast<int>(key.PixelSize * key.FitWidth / natural));
    while (size > 1 && width(size) > key.FitWidth)
        --size;
    return size;
}

float Label::CanvasScale() const {
    // Without a canvas above it, a unit counts as one pixel.
    const Canvas* canvas = GetComponentInParent<Canvas>();
    return canvas ? canvas->ScaleFactor() : 1;
}

} // namespace Engine::UI
