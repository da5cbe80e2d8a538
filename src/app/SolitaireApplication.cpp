#include "app/SolitaireApplication.h"

#include <chrono>
#include <memory>

#include "app/GameScreenMinimalistic.h"
#include "app/ShufflePopup.h"
#include "app/common/SolitaireAnalytics.h"
#include "app/common/SolitaireAnalyticsEvents.h"
#include "app/common/UIManager.h"
#include "board/BoardScene.h"
#include "board/SolitaireSessionScript.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "gamedata/Preferences.h"
#include "model/DealThreeSolitaire.h"
#include "records/Connection.h"
#include "records/Snapshot.h"
#include "ui/NavigationScreen.h"
#include "ui/SimplePopupIntent.h"

using Solitaire::Persistence::Preferences;

bool SolitaireApplication::ShowHint() { return session && session->ShowHint(); }

void SolitaireApplication::MakeUndo() {
    if (session)
        session->OnUndoClick();
}

void SolitaireApplication::MakeAutocomplete() {
    if (session)
        session->OnAutocompleteClick();
}

void SolitaireApplication::ShowShufflePopup() {
    if (!session || !Navigation)
        return;
    // The texts are English until the game is translated.
    auto intent = std::make_shared<Velmora::UI::SimplePopupIntent>();
    intent->Title = "Shuffle";
    intent->Message = "No moves left. Shuffle the cards that lie face down?";
    intent->YesButtonText = "Shuffle";
    intent->NoButtonText = "No";
    const Engine::ObjectHandle<SolitaireSessionScript> board = session;
    intent->YesButtonAction = [board] {
        if (board)
            board->TryShuffle();
        if (auto* hud = UIManager::Instance())
            hud->SetShuffleButtonActive(true);
    };
    intent->NoButtonAction = [] {
        if (auto* hud = UIManager::Instance())
            hud->SetShuffleButtonActive(true);
    };
    (void)Navigation->ShowPopup<ShufflePopup>(intent);
    session->IsShufflePopupWasShowed.SetValue(true);
    SolitaireAnalytics::TrackEvent(SolitaireAnalyticsEvents::ShufflePopup);
}

void SolitaireApplication::ShowNewGameOptions() {
    if (session && session->Game() && !session->Game()->Won)
        session->Game()->TriggerGameLost();
    DealWinnableGame();
    if (auto* hud = UIManager::Instance())
        hud->UpdateStatusLabel();
}

void SolitaireApplication::CheckSessionAndStartGame() {
    UIManager* hud = UIManager::Instance();
    if (auto saved = Solitaire::Persistence::GameState::Snapshot::GetLastGame()) {
        session = &MakeSession();
        session->ResumeGame(std::move(saved));
    } else {
        DealWinnableGame();
    }
    if (hud)
        hud->UpdateStatusLabel();
}

void SolitaireApplication::DealWinnableGame() {
    Preferences::Instance().SetStatus("", Preferences::GameType::Winnable);
    MakeNewSession(GetNextWinnableDeck());
}

void SolitaireApplication::MakeNewSession(const Solitaire::Common::Deck& deck) {
    if (session)
        session->Object().Destroy();
    session = &MakeSession();
    session->NewGame(deck);
    session->AnimateCardDeal();
    if (auto* hud = UIManager::Instance())
        hud->OnStartGame();
}

Solitaire::Common::Deck SolitaireApplication::GetNextWinnableDeck() {
    namespace Games = Solitaire::Games::Solitaire;
    return Preferences::Instance().DealThreeCards() ? Games::DealThreeSolitaire::GenerateSolvableDeck(0)
                                                    : Games::Solitaire::GenerateSolvableDeck(0);
}

void SolitaireApplication::FinishSaves() {
    constexpr auto bound = std::chrono::seconds{5};
    if (!Solitaire::Persistence::SQLite::Connection::Instance().Flush(bound))
        Engine::Log::Warning("The last saves did not reach the file before the end");
}

void SolitaireApplication::PauseSession(bool pause) {
    if (!session) {
        Engine::Log::Error("PauseSession: session is null");
        return;
    }
    if (pause)
        SolitaireSessionScript::Pause();
    else
        SolitaireSessionScript::Resume();
}

void SolitaireApplication::Awake() {
    ComponentSingleton::Awake();
    Engine::GameObject* panel = Object().OwnerScene().Find("UI Panel");
    Navigation = panel ? panel->GetComponentInChildren<Velmora::UI::NavigationScreen>() : nullptr;
    if (!Navigation) {
        Engine::Log::Error("No screen stack under \"UI Panel\"");
        return;
    }
    Navigation->Push<GameScreenMinimalistic>(true);
    if (auto* hud = UIManager::Instance())
        hud->UpdateStatusLabel();
}

void SolitaireApplication::Start() {
    StartRoutine(Solitaire::Persistence::SQLite::Connection::ExecuteMainThreadActions());
}

void SolitaireApplication::OnEnable() {
    shufflePopupAsked = SolitaireSessionScript::OnShowShufflePopup.Add([this] { ShowShufflePopup(); });
}

void SolitaireApplication::OnDisable() { shufflePopupAsked.Reset(); }
