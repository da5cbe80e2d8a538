/*
 * Keeps a toggle's animation in step with its value and its interactable state. A value change
 * plays its clip at once, while an interactable change first waits in a routine, so the two looks
 * follow one another.
 */
#include "ui/ToggleAnimation.h"

#include "ui/VelmoraToggle.h"

namespace Velmora {

void ToggleAnimation::SetupInitialState() {
    SampleAtEnd(ValueClip());
    SampleAtEnd(IsInteractable() ? enabledAnimation : disabledAnimation);
}

void ToggleAnimation::Awake() {
    BaseControlAnimation::Awake();
    toggle = GetComponent<VelmoraToggle>();
    if (!toggle)
        return;
    valueChanged = toggle->OnValueChanged.Add([this](bool isOn) { OnValueChanged(isOn); });
    setInteractable = toggle->onSetInteractable.Add([this](bool) { OnSetInteractable(); });
}

void ToggleAnimation::OnValueChanged(bool isOn) { PlayClip(isOn ? activeStateAnimation : normalStateAnimation); }

void ToggleAnimation::OnSetInteractable() {
    // An inactive object cannot run the wait, so nothing plays.
    if (Object().ActiveInHierarchy())
        StartRoutine(ShowInteractableAfterValue());
}

// The clip to wait for is picked at the start, but the interactable state is read after the wait,
// so a change made meanwhile decides the look. A 0.5 s clip gives a wait of 0.6 s, no clip 0.1 s.
Engine::Routine ToggleAnimation::ShowInteractableAfterValue() {
    const auto& clip = ValueClip();
    co_await Engine::WaitForSeconds((clip ? clip->Length : 0) + 0.1);
    PlayClip(IsInteractable() ? enabledAnimation : disabledAnimation);
}

const std::shared_ptr<const Engine::AnimationClip>& ToggleAnimation::ValueClip() const {
    // Without a toggle the value counts as off.
    return toggle && toggle->IsOn() ? activeStateAnimation : normalStateAnimation;
}

bool ToggleAnimation::IsInteractable() const { return toggle && toggle->Interactable(); }

} // namespace Velmora
