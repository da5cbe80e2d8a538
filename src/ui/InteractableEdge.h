#pragma once

#include "engine/CallbackList.h"
#include "engine/ui/Selectable.h"

namespace Velmora {

// Tells a control's listeners when it turns interactable or not: on the first state after a disabled one (or
// after none), and on every transition to disabled.
class InteractableEdge {
public:
    void Report(Engine::UI::SelectionState state, const Engine::CallbackList<bool>& onSetInteractable) {
        if (state == Engine::UI::SelectionState::Disabled) {
            previouslyEnabled = false;
            onSetInteractable.Raise(false);
        } else if (!previouslyEnabled) {
            previouslyEnabled = true;
            onSetInteractable.Raise(true);
        }
    }

private:
    bool previouslyEnabled = false;
};

} // namespace Velmora
