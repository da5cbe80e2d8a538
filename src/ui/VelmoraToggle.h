/*
 * Passes each state transition, once the base toggle has handled it, to interactableEdge along
 * with onSetInteractable, so that listeners learn of a change in interactability from there.
 */
#pragma once

#include "engine/CallbackList.h"
#include "engine/ui/Toggle.h"
#include "ui/InteractableEdge.h"

namespace Velmora {

// A toggle that reports turning interactable or not.
class VelmoraToggle : public Engine::UI::Toggle {
public:
    Engine::CallbackList<bool> onSetInteractable;

protected:
    void DoStateTransition(Engine::UI::SelectionState state, bool instant) override {
        Toggle::DoStateTransition(state, instant);
        interactableEdge.Report(state, onSetInteractable);
    }

private:
    InteractableEdge interactableEdge;
};

} // namespace Velmora
