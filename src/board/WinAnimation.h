#pragma once

#include <vector>

#include "engine/CallbackList.h"
#include "engine/Component.h"

// A celebration of a won game played over the card objects; the win flow shows the win screen when it completes.
class WinAnimation : public Engine::Component {
public:
    // Raised when the celebration ends by itself.
    Engine::CallbackList<> Completed;

    virtual void AnimateWin(const std::vector<Engine::GameObject*>& cards) = 0;
    void TriggerCompletedEvent() const { Completed.Raise(); }
};
