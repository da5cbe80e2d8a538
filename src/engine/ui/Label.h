#pragma once

#include <memory>
#include <string>

#include "engine/Vector.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/TextAnchor.h"

namespace Engine::UI {

class Font;

// Rich text (see ParseRichText) in its rect, wrapped at the rect's width unless wrapping is off, placed by
// Alignment, in its colour; it may overflow the rect. The text is laid out and drawn into a texture once per
// change of text, font, size, wrapping, alignment, colour, rect width or canvas scale, not every frame (the
// colour is drawn into the texture: a copy that needs no tint is much faster to draw). Text and size changes
// lay the canvas out again, since the label's preferred size follows its text.
class Label : public Graphic, public LayoutSource {
public:
    Label() { RaycastTarget = false; }

    const std::string& Text() const { return text; }
    float FontSize() const { return fontSize; }
    const std::shared_ptr<const Font>& GetFont() const { return font; }
    TextAnchor Alignment() const { return alignment; }
    bool WordWrap() const { return wordWrap; }
    // Unwrapped text wider than the rect is drawn at the largest smaller size that fits, as a caption in its button.
    bool ShrinkToFit() const { return shrinkToFit; }
    void SetText(std::string value);
    void SetFontSize(float value);
    void SetFont(std::shared_ptr<const Font> value);
    void SetAlignment(TextAnchor value);
    void SetWordWrap(bool value);
    void SetShrinkToFit(bool value) { shrinkToFit = value; }

    void PopulateMesh(MeshBuilder& mesh, float scaleFactor) override;
    std::shared_ptr<Texture> MainTexture() const override { return rasterized.Picture; }
    // Preferred: the text's size unwrapped across, wrapped at width down.
    AxisSizes LayoutSizes(int axis, float width) const override;

private:
    struct Key {
        std::string Text;
        const Font* TextFont = nullptr;
        int PixelSize = 0;
        int WrapWidth = 0;
        TextAnchor Alignment = TextAnchor::UpperLeft;
        Color32 Tint;
        // The rect's width in pixels when the text shrinks to fit it, else 0.
        int FitWidth = 0;

        bool operator==(const Key&) const = default;
    };
    struct Rasterized {
        Key Made;
        std::shared_ptr<Texture> Picture;
    };
    // A layout asks for both axes, often more than once a pass.
    struct Measured {
        Key Asked;
        Vector2 Size;
    };

    float CanvasScale() const;
    int FittingPixelSize(const Key& key, const Font& shown) const;

    std::string text;
    float fontSize = 24;
    std::shared_ptr<const Font> font;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = true;
    bool shrinkToFit = false;
    Rasterized rasterized;
    mutable Measured measured[2];
};

} // namespace Engine::UI
