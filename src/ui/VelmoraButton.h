#pragma once

#include "engine/CallbackList.h"
#include "engine/ui/Button.h"
#include "ui/InteractableEdge.h"

namespace Velmora {

// A button that reports its press, its release, the finger sliding off and back while pressed, and turning
// interactable or not.
class VelmoraButton : public Engine::UI::Button {
public:
    Engine::CallbackList<bool> onSetInteractable;
    // True when the finger slid off while pressed, false when it came back.
    Engine::CallbackList<bool> onFingerMoveOutWhilePressed;
    Engine::CallbackList<> onPointerUp;
    Engine::CallbackList<> onPointerDown;
    Engine::CallbackList<> onClearState;

    bool FingerMovedOutWhilePressed() const { return fingerMovedOutWhilePressed; }
    void SetFingerMovedOutWhilePressed(bool value) { fingerMovedOutWhilePressed = value; }

    void OnPointerDown(const Engine::UI::PointerEventData& event) override;
    // The flags clear after onPointerUp, so its listeners still see whether the finger slid off.
    void OnPointerUp(const Engine::UI::PointerEventData& event) override;

protected:
    void DoStateTransition(Engine::UI::SelectionState state, bool instant) override;
    void InstantClearState() override;

private:
    InteractableEdge interactableEdge;
    bool pressed = false;
    // The release itself shows the highlight of a pointer still over the button: not a slide off.
    bool releasing = false;
    bool fingerMovedOutWhilePressed = false;
};

} // namespace Velmora
