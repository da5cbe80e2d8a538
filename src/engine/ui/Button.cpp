/*
 * Raises OnClick for a click while the button is active and interactable.
 */
#include "engine/ui/Button.h"

namespace Engine::UI {

void Button::OnPointerClick(const PointerEventData&) {
    if (IsActiveAndEnabled() && Interactable())
        OnClick.Raise();
}

} // namespace Engine::UI
