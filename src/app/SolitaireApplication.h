#pragma once

#include "engine/CallbackList.h"
#include "engine/ObjectHandle.h"
#include "platform/base/ComponentSingleton.h"

namespace Velmora::UI {
class NavigationScreen;
}

class SolitaireSessionScript;

namespace Solitaire::Common {
class Deck;
}

// The game's application object: it opens the game screen as the root of the screen stack, starts the games, and
// forwards the bottom bar's board operations and the game screen's pause to the board of the running game.
class SolitaireApplication : public Velmora::ComponentSingleton<SolitaireApplication> {
public:
    // The board of the running game; none until a game is dealt or resumed.
    Engine::ObjectHandle<SolitaireSessionScript> session;
    // The screen stack, found on the interface root "UI Panel".
    Engine::ObjectHandle<Velmora::UI::NavigationScreen> Navigation;

    // The saved running game resumed, or else a new winnable deal dealt with the deal animation.
    void CheckSessionAndStartGame();
    // A new board for the deck: the previous board goes, the new one deals with the deal animation.
    void MakeNewSession(const Solitaire::Common::Deck& deck);
    static Solitaire::Common::Deck GetNextWinnableDeck();
    // Waits, for a bounded time, until the game's queued saves are in the file: the writer thread drops what is
    // still queued when the process ends, which would lose the last move of a player who leaves at once.
    static void FinishSaves();

    // True when a hint was shown.
    bool ShowHint();
    void MakeUndo();
    void MakeAutocomplete();
    // The board found no move: offer the shuffle in a yes/no popup, once for the app's life.
    void ShowShufflePopup();
    // Until the new-game dialog exists, its winnable choice: the unfinished game counts as lost and a new winnable
    // deal starts.
    void ShowNewGameOptions();
    void PauseSession(bool pause);

protected:
    // Opens the game screen at once, so that its panels are there before the first game writes to them.
    void Awake() override;
    // Hands the writer thread's results (the ids of inserted rows) back to the main thread's records.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The next winnable deal, marked as such for the status line.
    void DealWinnableGame();

    Engine::Subscription shufflePopupAsked;
};
