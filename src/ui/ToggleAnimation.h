#pragma once

#include "engine/CallbackList.h"
#include "engine/ObjectHandle.h"
#include "ui/BaseControlAnimation.h"

namespace Velmora {

class VelmoraToggle;

// Plays a toggle's looks: on or off as its value changes, and the enabled or disabled look once the value's
// clip has had its time.
class ToggleAnimation : public BaseControlAnimation {
public:
    void SetupInitialState() override;

protected:
    void Awake() override;

private:
    void OnValueChanged(bool isOn);
    void OnSetInteractable();
    Engine::Routine ShowInteractableAfterValue();
    const std::shared_ptr<const Engine::AnimationClip>& ValueClip() const;
    bool IsInteractable() const;

    Engine::ObjectHandle<VelmoraToggle> toggle;
    Engine::Subscription valueChanged;
    Engine::Subscription setInteractable;
};

} // namespace Velmora
