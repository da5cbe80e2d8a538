/*
 * Builds interface objects in code: the helpers create child objects or add components to a given
 * one, and return references so that calls can be nested. A rect comes from AddRect, gets its
 * geometry from Place or Fill, and then carries an image, a label or a button. The larger helpers
 * combine these steps, and the overloads taking a term finish by passing their label to Localized.
 * Nothing is stored here.
 */
#include "app/CanvasBuilding.h"

#include "engine/ui/Font.h"
#include "engine/ui/Localize.h"

namespace CanvasBuilding {

using Engine::UI::RectTransform;

RectTransform& AddRect(Engine::GameObject& parent, std::string name) {
    return Engine::GameObject::Create(std::move(name), &parent).AddComponent<RectTransform>();
}

RectTransform& Place(RectTransform& rect, Engine::Vector2 anchor, Engine::Vector2 size, Engine::Vector2 offset) {
    // Both anchor corners meet in one point, so the size delta is the rect's full size and does
    // not vary with the parent. With the pivot at the same point, offset is the distance between
    // matching corners or edges.
    rect.SetAnchorMin(anchor);
    rect.SetAnchorMax(anchor);
    rect.SetPivot(anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(offset);
    return rect;
}

RectTransform& Fill(RectTransform& rect, float inset) {
    rect.Stretch();
    rect.SetOffsetMin({inset, inset});
    // The upper corner needs a negative offset to move inwards: an inset of 3 leaves a 600 by 460
    // parent with a 594 by 454 child.
    rect.SetOffsetMax({-inset, -inset});
    return rect;
}

Engine::UI::Image& AddImage(Engine::GameObject& parent, std::string name, Engine::Color color) {
    auto& image = AddRect(parent, std::move(name)).Object().AddComponent<Engine::UI::Image>();
    image.Color = color;
    return image;
}

Engine::UI::Label& AddLabel(RectTransform& rect, float fontSize, Engine::Color color, bool bold) {
    auto& label = rect.Object().AddComponent<Engine::UI::Label>();
    label.SetFontSize(fontSize);
    label.SetAlignment(Engine::UI::TextAnchor::MiddleCenter);
    label.Color = color;
    if (bold)
        label.SetFont(Engine::UI::Font::Bold());
    return label;
}

Engine::UI::Label& Localized(Engine::UI::Label& label, std::string term) {
    label.Object().AddComponent<Engine::UI::Localize>().SetTerm(std::move(term));
    return label;
}

Engine::UI::Label& AddLocalizedLabel(RectTransform& rect, float fontSize, Engine::Color color, bool bold,
                                     std::string term) {
    return Localized(AddLabel(rect, fontSize, color, bold), std::move(term));
}

Engine::GameObject& AddDimmedPanel(Engine::GameObject& root, Engine::Vector2 size) {
    root.AddComponent<RectTransform>().Stretch();
    AddImage(root, "Backdrop", Palette::Backdrop).GetComponent<RectTransform>()->Stretch();
    // Added after the backdrop, and so drawn over it. Its colour shows only as the 3-unit rim the
    // fill leaves free; callers reach this outer object as the Parent() of the one returned.
    auto& edge = AddImage(root, "Panel", Palette::PanelEdge);
    Place(*edge.GetComponent<RectTransform>(), {0.5f, 0.5f}, size);
    auto& fill = AddImage(edge.Object(), "Fill", Palette::PanelFill);
    Fill(*fill.GetComponent<RectTransform>(), 3);
    return fill.Object();
}

TextButton AddTextButton(RectTransform& rect, Engine::Color fill, float fontSize) {
    auto& image = rect.Object().AddComponent<Engine::UI::Image>();
    image.Color = fill;
    auto& button = rect.Object().AddComponent<Engine::UI::Button>();
    button.TargetGraphic = &image;
    auto& caption = AddLabel(Fill(AddRect(rect.Object(), "Label"), 8), fontSize, Palette::ButtonText, true);
    // A caption stays on one line; a long translation draws smaller instead of breaking a word.
    caption.SetWordWrap(false);
    caption.SetShrinkToFit(true);
    return {button, caption};
}

TextButton AddTextButton(RectTransform& rect, Engine::Color fill, float fontSize, std::string term) {
    const TextButton button = AddTextButton(rect, fill, fontSize);
    Localized(button.Caption, std::move(term));
    return button;
}

TextButton AddCornerButton(Engine::GameObject& panel, std::string name, Engine::Color fill, float side,
                           float fontSize) {
    constexpr Engine::Vector2 ButtonSize{240, 96};
    constexpr float Margin = 40;
    // Anchor and pivot share the corner, so the offset has to point inwards: side 0 gives {40, 40}
    // and side 1 gives {-40, 40}.
    auto& rect = Place(AddRect(panel, std::move(name)), {side, 0}, ButtonSize, {side == 0 ? Margin : -Margin, Margin});
    return AddTextButton(rect, fill, fontSize);
}

TextButton AddCornerButton(Engine::GameObject& panel, std::string name, Engine::Color fill, float side, float fontSize,
                           std::string term) {
    const TextButton button = AddCornerButton(panel, std::move(name), fill, side, fontSize);
    Localized(button.Caption, std::move(term));
    return button;
}

void AddBottomLine(Engine::GameObject& parent, Engine::Color color) {
    auto& line = *AddImage(parent, "Line", color).GetComponent<RectTransform>();
    // The anchors span the parent's width, so a width delta of 0 keeps the line as wide as the
    // parent; the pivot at the bottom makes the 2 units grow upwards.
    line.SetAnchorMin({0, 0});
    line.SetAnchorMax({1, 0});
    line.SetPivot({0.5f, 0});
    line.SetSizeDelta({0, 2});
}

} // namespace CanvasBuilding
