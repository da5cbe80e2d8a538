#pragma once

#include "engine/CallbackList.h"
#include "engine/ObjectHandle.h"
#include "ui/BaseControlAnimation.h"

namespace Velmora {

class VelmoraButton;

// Plays a button's looks: pressed on the press, released on the release or when the finger slides off, and
// the enabled or disabled look once the press clip has had its time.
class ButtonAnimation : public BaseControlAnimation {
public:
    void SetupInitialState() override;

protected:
    void Awake() override;

private:
    void OnSetInteractable();
    void OnFingerMoveOutWhilePressed(bool movedOut);
    void OnButtonDown();
    void OnButtonUp();
    Engine::Routine ShowInteractableAfterPress();
    bool IsInteractable() const;

    Engine::ObjectHandle<VelmoraButton> button;
    Engine::Subscription setInteractable;
    Engine::Subscription fingerMoveOut;
    Engine::Subscription pointerDown;
    Engine::Subscription pointerUp;
    Engine::Subscription clearState;
};

} // namespace Velmora
