#pragma once

#include "engine/ObjectHandle.h"
#include "platform/base/ComponentSingleton.h"

namespace Velmora::UI {
class NavigationScreen;
}

class SolitaireSessionScript;

// The game's application object: it opens the game screen as the root of the screen stack and forwards the
// bottom bar's board operations and the game screen's pause to the board of the running game.
class SolitaireApplication : public Velmora::ComponentSingleton<SolitaireApplication> {
public:
    // The board of the running game; none until a game is dealt or resumed.
    Engine::ObjectHandle<SolitaireSessionScript> session;
    // The screen stack, found on the interface root "UI Panel".
    Engine::ObjectHandle<Velmora::UI::NavigationScreen> Navigation;

    // True when a hint was shown.
    bool ShowHint();
    void MakeUndo();
    void MakeAutocomplete();
    void ShowNewGameOptions();
    void PauseSession(bool pause);

protected:
    // Opens the game screen at once, so that its panels are there before the first game writes to them.
    void Awake() override;
};
