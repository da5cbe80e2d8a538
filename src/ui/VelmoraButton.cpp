/*
 * Adds events to the base button's press, release and state handling. The handlers share flags: a
 * press arms DoStateTransition to tell a slide off from a return, and a release disarms it.
 */
#include "ui/VelmoraButton.h"

namespace Velmora {

using Engine::UI::SelectionState;

void VelmoraButton::OnPointerDown(const Engine::UI::PointerEventData& event) {
    Button::OnPointerDown(event);
    onPointerDown.Raise();
    // Set after the base call, so a change to Pressed made inside that call is not reported as the
    // finger coming back.
    pressed = true;
}

void VelmoraButton::OnPointerUp(const Engine::UI::PointerEventData& event) {
    releasing = true;
    Button::OnPointerUp(event);
    releasing = false;
    onPointerUp.Raise();
    pressed = false;
    fingerMovedOutWhilePressed = false;
}

void VelmoraButton::DoStateTransition(SelectionState state, bool instant) {
    Button::DoStateTransition(state, instant);
    interactableEdge.Report(state, onSetInteractable);
    if (state == SelectionState::Disabled || !pressed || releasing)
        return;
    if (state == SelectionState::Highlighted && !fingerMovedOutWhilePressed) {
        onFingerMoveOutWhilePressed.Raise(true);
        fingerMovedOutWhilePressed = true;
    } else if (state == SelectionState::Pressed) {
        onFingerMoveOutWhilePressed.Raise(false);
        fingerMovedOutWhilePressed = false;
    }
}

void VelmoraButton::InstantClearState() {
    Button::InstantClearState();
    onClearState.Raise();
}

} // namespace Velmora
