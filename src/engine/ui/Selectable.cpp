/*
 * Turns pointer and selection events into one state and tints the target graphic with it. Each
 * event handler records a flag and calls EvaluateAndTransition, which derives the state from all
 * the flags and hands it to DoStateTransition, but only while the component is active and enabled.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace Engine::UI {

void Selectable::SetInteractable(bool value) {
    if (interactable == value)
        return;
    interactable = value;
    EvaluateAndTransition();
}

SelectionState Selectable::CurrentSelectionState() const {
    // The first match wins, so the order is the priority: not being interactable hides a press,
    // and a press hides the selection. A selected control whose press is dragged off it shows
    // Highlighted, not Selected.
    if (!interactable)
        return SelectionState::Disabled;
    if (pointerDown)
        return pointerInside ? SelectionState::Pressed : SelectionState::Highlighted;
    if (hasSelection)
        return SelectionState::Selected;
    if (pointerInside)
        return SelectionState::Highlighted;
    return SelectionState::Normal;
}

// hasSelection is not touched here; it changes in OnSelect and OnDeselect.
void Selectable::Select() { EventSystem::SetSelected(&Object()); }

void Selectable::OnPointerDown(const PointerEventData&) {
    pointerDown = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pointerDown = false;
    EvaluateAndTransition();
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    pointerInside = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerExit(const PointerEventData&) {
    pointerInside = false;
    EvaluateAndTransition();
}

void Selectable::OnSelect() {
    hasSelection = true;
    EvaluateAndTransition();
}

void Selectable::OnDeselect() {
    hasSelection = false;
    EvaluateAndTransition();
}

void Selectable::DoStateTransition(SelectionState state, bool) {
    Graphic* graphic = TargetGraphic.Get();
    if (!graphic)
        return;
    switch (state) {
    case SelectionState::Normal: graphic->StateColor = Colors.Normal; break;
    case SelectionState::Highlighted: graphic->StateColor = Colors.Highlighted; break;
    case SelectionState::Pressed: graphic->StateColor = Colors.Pressed; break;
    case SelectionState::Selected: graphic->StateColor = Colors.Selected; break;
    case SelectionState::Disabled: graphic->StateColor = Colors.Disabled; break;
    }
}

// Calls DoStateTransition directly, past the check in EvaluateAndTransition, so the tint is reset
// even when the component no longer counts as active. The interactable setting survives. A pointer
// still resting on the control counts again only after another enter event.
void Selectable::InstantClearState() {
    pointerDown = false;
    pointerInside = false;
    hasSelection = false;
    DoStateTransition(interactable ? SelectionState::Normal : SelectionState::Disabled, true);
}

void Selectable::EvaluateAndTransition(bool instant) {
    if (IsActiveAndEnabled())
        DoStateTransition(CurrentSelectionState(), instant);
}

} // namespace Engine::UI
