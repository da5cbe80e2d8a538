#pragma once

#include "engine/CallbackList.h"
#include "engine/ObjectHandle.h"
#include "engine/ui/Selectable.h"

namespace Engine::UI {

class RectTransform;

// A value between MinValue and MaxValue (whole numbers only when asked), set from left to right by pressing or
// dragging across the slider's rect. The fill's right edge and the handle sit at the value's place in their
// parents. OnValueChanged tells only real changes.
class Slider : public Selectable, public DragHandler {
public:
    float MinValue = 0;
    float MaxValue = 1;
    bool WholeNumbers = false;
    ObjectHandle<RectTransform> FillRect;
    ObjectHandle<RectTransform> HandleRect;
    CallbackList<float> OnValueChanged;

    float Value() const { return value; }
    // Clamped to the range (and rounded for whole numbers) first.
    void SetValue(float newValue);
    void SetValueWithoutNotify(float newValue);
    // The value's place in the range, 0 to 1.
    float NormalizedValue() const;

    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;

protected:
    void OnEnable() override;

private:
    float Clamped(float newValue) const;
    void FollowPointer(Vector2 position);
    void ShowValue() const;

    float value = 0;
};

} // namespace Engine::UI
