#pragma once

#include <vector>

#include "engine/CallbackList.h"
#include "engine/Component.h"
#include "engine/ui/Button.h"

// The handlers of a button panel's buttons. While the panel beside it is disabled (the board watches a move
// play out, or the game is won) its buttons do nothing.
class BottomBarUIScript : public Engine::Component {
public:
    void OnSettings();
    void OnNewGame();
    void OnDaily();
    void OnHint();
    void OnShuffle();
    void OnUndo();
    void OnAutocomplete();

    // Runs handler on every click of button for as long as this component lives.
    void Bind(Engine::UI::Button& button, void (BottomBarUIScript::*handler)());

private:
    std::vector<Engine::Subscription> clicks;
};
