#include "app/GameStart.h"

#include "app/common/UIManager.h"
#include "board/BoardScene.h"
#include "board/SolitaireSessionScript.h"
#include "engine/GameObject.h"
#include "gamedata/Preferences.h"
#include "model/DealThreeSolitaire.h"
#include "records/Connection.h"
#include "records/Snapshot.h"

namespace {

// Hands the writer thread's results (the ids of inserted rows) back to the main thread's records.
class DatabaseCallbacks : public Engine::Component {
protected:
    void Start() override { StartRoutine(Solitaire::Persistence::SQLite::Connection::ExecuteMainThreadActions()); }
};

Solitaire::Common::Deck NextWinnableDeck() {
    namespace Games = Solitaire::Games::Solitaire;
    return Solitaire::Persistence::Preferences::Instance().DealThreeCards()
               ? Games::DealThreeSolitaire::GenerateSolvableDeck(0)
               : Games::Solitaire::GenerateSolvableDeck(0);
}

} // namespace

SolitaireSessionScript& StartFirstGame() {
    Engine::GameObject::Create("Database").AddComponent<DatabaseCallbacks>();
    SolitaireSessionScript& session = MakeSession();
    UIManager* hud = UIManager::Instance();
    if (auto saved = Solitaire::Persistence::GameState::Snapshot::GetLastGame()) {
        session.ResumeGame(std::move(saved));
    } else {
        Solitaire::Persistence::Preferences::Instance().SetStatus(
            "", Solitaire::Persistence::Preferences::GameType::Winnable);
        session.NewGame(NextWinnableDeck());
        session.AnimateCardDeal();
        if (hud)
            hud->OnStartGame();
    }
    if (hud)
        hud->UpdateStatusLabel();
    return session;
}
