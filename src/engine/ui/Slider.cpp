/*
 * Turns the pointer's horizontal position into a value and the value into anchors. Presses and
 * drags go through FollowPointer to SetValue, which stores by way of SetValueWithoutNotify and
 * then raises OnValueChanged; storing ends in ShowValue, which moves the fill and the handle.
 * MinValue and MaxValue are plain fields, so changing them moves nothing until ShowValue runs
 * again.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace Engine::UI {

void Slider::SetValue(float newValue) {
    const float clamped = Clamped(newValue);
    // Compared after clamping and rounding, so dragging past an end or within the same whole
    // number raises nothing.
    if (clamped == value)
        return;
    SetValueWithoutNotify(clamped);
    OnValueChanged.Raise(value);
}

void Slider::SetValueWithoutNotify(float newValue) {
    value = Clamped(newValue);
    ShowValue();
}

float Slider::NormalizedValue() const {
    // Equal limits would divide by zero. The clamp covers a value left outside limits that changed
    // later.
    return MaxValue == MinValue ? 0 : std::clamp((value - MinValue) / (MaxValue - MinValue), 0.0f, 1.0f);
}

void Slider::OnPointerDown(const PointerEventData& event) {
    Selectable::OnPointerDown(event);
    FollowPointer(event.Position);
}

void Slider::OnDrag(const PointerEventData& event) { FollowPointer(event.Position); }

void Slider::OnEnable() {
    Selectable::OnEnable();
    ShowValue();
}

float Slider::Clamped(float newValue) const {
    // std::clamp needs low <= high, and MinValue may be the larger one for a slider that runs
    // backwards.
    const float low = std::min(MinValue, MaxValue);
    const float high = std::max(MinValue, MaxValue);
    float clamped = std::clamp(newValue, low, high);
    if (WholeNumbers)
        clamped = std::round(clamped);
    return clamped;
}

void Slider::FollowPointer(Vector2 position) {
    if (!Interactable())
        return;
    const auto* transform = GetComponent<RectTransform>();
    if (!transform)
        return;
    const Rect area = transform->WorldRect();
    if (area.Width <= 0)
        return;
    const float fraction = std::clamp((position.X - area.X) / area.Width, 0.0f, 1.0f);
    // With the rect at X 100, 200 wide, and a range of 0 to 10, a pointer at 150 gives fraction
    // 0.25 and value 2.5, stored as 3 with WholeNumbers.
    SetValue(MinValue + fraction * (MaxValue - MinValue));
}

void Slider::ShowValue() const {
    const float fraction = NormalizedValue();
    if (RectTransform* fill = FillRect.Get()) {
        // Only the X anchors follow the value; the vertical ones keep what was set on them.
        fill->SetAnchorMin({0, fill->AnchorMin().Y});
        fill->SetAnchorMax({fraction, fill->AnchorMax().Y});
    }
    if (RectTransform* handle = HandleRect.Get()) {
        handle->SetAnchorMin({fraction, handle->AnchorMin().Y});
        handle->SetAnchorMax({fraction, handle->AnchorMax().Y});
    }
}

} // namespace Engine::UI
