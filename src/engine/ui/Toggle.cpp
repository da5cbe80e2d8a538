/*
 * Keeps a switch's state and its check mark in step: a click goes through the notifying setter,
 * which stores the value and updates the mark before raising the change, so listeners find both
 * already current.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace Engine::UI {

void Toggle::SetIsOn(bool value) {
    if (isOn == value)
        return;
    SetIsOnWithoutNotify(value);
    OnValueChanged.Raise(value);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn = value;
    ShowCheckmark();
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsActiveAndEnabled() && Interactable())
        SetIsOn(!isOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowCheckmark();
}

void Toggle::ShowCheckmark() const {
    if (Graphic* checkmark = Checkmark.Get())
        checkmark->SetEnabled(isOn);
}

} // namespace Engine::UI
