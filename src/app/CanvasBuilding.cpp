#include "app/CanvasBuilding.h"

#include "engine/ui/Font.h"
#include "engine/ui/Localize.h"

namespace CanvasBuilding {

using Engine::UI::RectTransform;

RectTransform& AddRect(Engine::GameObject& parent, std::string name) {
    return Engine::GameObject::Create(std::move(name), &parent).AddComponent<RectTransform>();
}

RectTransform& Place(RectTransform& rect, Engine::Vector2 anchor, Engine::Vector2 size, Engine::Vector2 offset) {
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

} // namespace CanvasBuilding
