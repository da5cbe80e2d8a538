/*
 * Turns the button's events into clips. Awake finds the button and subscribes; the handlers then
 * ask it for its current state instead of keeping a copy.
 */
#include "ui/ButtonAnimation.h"

#include "ui/VelmoraButton.h"

namespace Velmora {

void ButtonAnimation::SetupInitialState() {
    SampleAtEnd(normalStateAnimation);
    // Sampled second, so this look wins where both clips set the same property.
    SampleAtEnd(IsInteractable() ? enabledAnimation : disabledAnimation);
}

void ButtonAnimation::Awake() {
    BaseControlAnimation::Awake();
    button = GetComponent<VelmoraButton>();
    if (!button)
        return;
    setInteractable = button->onSetInteractable.Add([this](bool) { OnSetInteractable(); });
    fingerMoveOut = button->onFingerMoveOutWhilePressed.Add([this](bool out) { OnFingerMoveOutWhilePressed(out); });
    pointerDown = button->onPointerDown.Add([this] { OnButtonDown(); });
    pointerUp = button->onPointerUp.Add([this] { OnButtonUp(); });
    clearState = button->onClearState.Add([this] { SetupInitialState(); });
}

void ButtonAnimation::OnSetInteractable() {
    if (Object().ActiveInHierarchy())
        StartRoutine(ShowInteractableAfterPress());
}

void ButtonAnimation::OnFingerMoveOutWhilePressed(bool movedOut) {
    if (IsInteractable())
        PlayClip(movedOut ? normalStateAnimation : activeStateAnimation);
}

void ButtonAnimation::OnButtonDown() {
    if (IsInteractable())
        PlayClip(activeStateAnimation);
}

void ButtonAnimation::OnButtonUp() {
    // After a slide-off the normal clip has already been played, so the release does not start it
    // again.
    if (IsInteractable() && !button->FingerMovedOutWhilePressed())
        PlayClip(normalStateAnimation);
}

Engine::Routine ButtonAnimation::ShowInteractableAfterPress() {
    co_await Engine::WaitForSeconds(activeStateAnimation ? activeStateAnimation->Length : 0);
    // Interactability is read after the wait, so the latest value counts: switched off and on
    // again during the press clip, the button ends with the enabled look.
    PlayClip(IsInteractable() ? enabledAnimation : disabledAnimation);
}

bool ButtonAnimation::IsInteractable() const { return button && button->Interactable(); }

} // namespace Velmora
