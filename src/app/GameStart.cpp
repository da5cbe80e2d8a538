/*
 * Puts the first game on the board when the run begins and flushes the queued saves when it ends.
 * StartFirstGame sets up the database callbacks, then the session, then resumes the saved game or
 * deals a new one.
 */
#include "app/GameStart.h"

#include <chrono>

#include "board/BoardScene.h"
#include "board/SolitaireSessionScript.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "gamedata/Preferences.h"
#include "model/DealThreeSolitaire.h"
#include "records/Connection.h"
#include "records/Snapshot.h"

namespace {

constexpr auto SavesBound = std::chrono::seconds{5};

// Hands the writer thread's results (the ids of inserted rows) back to the main thread's records.
class DatabaseCallbacks : public Engine::Component {
protected:
    void Start() override { StartRoutine(Solitaire::Persistence::SQLite::Connection::ExecuteMainThreadActions()); }
};

Solitaire::Common::Deck NextWinnableDeck() {
    namespace Games = Solitaire::Games::Solitaire;
    // Both branches ask for a solvable deck; the preference only decides under which rules it must
    // be solvable.
    return Solitaire::Persistence::Preferences::Instance().DealThreeCards()
               ? Games::DealThreeSolitaire::GenerateSolvableDeck(0)
               : Games::Solitaire::GenerateSolvableDeck(0);
}

} // namespace

SolitaireSessionScript& StartFirstGame() {
    // Made ahead of the session, whose saves get their row ids back through it.
    Engine::GameObject::Create("Database").AddComponent<DatabaseCallbacks>();
    SolitaireSessionScript& session = MakeSession();
    if (auto saved = Solitaire::Persistence::GameState::Snapshot::GetLastGame()) {
        session.ResumeGame(std::move(saved));
    } else {
        session.NewGame(NextWinnableDeck());
        session.AnimateCardDeal();
    }
    return session;
}

void FinishSaves() {
    // Flush returns false when the bound runs out; the loss is logged and the program still ends.
    if (!Solitaire::Persistence::SQLite::Connection::Instance().Flush(SavesBound))
        Engine::Log::Warning("The last saves did not reach the file before the end");
}
