#pragma once

#include "engine/Component.h"
#include "engine/ObjectHandle.h"
#include "platform/base/ComponentSingleton.h"

namespace Velmora::UI {
class NavigationScreen;
}

// The board's controller of the running game.
class SolitaireSessionScript;

// The game's application object: it opens the game screen before the first frame and forwards the bottom bar's
// board operations and the game screen's pause to the board of the running game. Without a board each operation
// does nothing.
class SolitaireApplication : public Velmora::ComponentSingleton<SolitaireApplication> {
public:
    // The board of the running game; none until a game is dealt or resumed.
    Engine::ObjectHandle<SolitaireSessionScript> session;
    // The screen stack, found on the interface root "UI Panel" at start-up.
    Engine::ObjectHandle<Velmora::UI::NavigationScreen> Navigation;

    // True when a hint was shown.
    bool ShowHint();
    void MakeUndo();
    void MakeAutocomplete();
    void ShowNewGameOptions();
    void PauseSession(bool pause);

protected:
    void Start() override;
};
