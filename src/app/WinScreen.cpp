/*
 * Shows a won game beside the best earlier figures and offers a new game or a replay.
 * OnScreenLoading fills the labels from the intent's record and decides for each figure whether
 * the old best or the badge is visible. Independently of that, the panel's scale follows the
 * screen's orientation from Start on and at each change reported while the screen is enabled.
 */
#include "app/WinScreen.h"

#include <exception>

#include "app/SolitaireApplication.h"
#include "board/DontClearWinAnimation.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "gamedata/Preferences.h"
#include "lib/TextForms.h"
#include "records/GameStore.h"
#include "ui/ScreenManager.h"

using Solitaire::Persistence::Preferences;
using Solitaire::Persistence::Entities::Game;
using Solitaire::Persistence::Entities::GameStore;

namespace {

void SetText(const Engine::ObjectHandle<Engine::UI::Label>& label, std::string text) {
    if (label)
        label->SetText(std::move(text));
}

// The old best stays on show unless the game beat it; a tie is no new best.
void ShowBest(const Engine::ObjectHandle<Engine::UI::Label>& label,
              const Engine::ObjectHandle<Engine::GameObject>& badge, bool bestHolds) {
    // Label and badge get opposite states, as they share one place in the row.
    if (label)
        label->Object().SetActive(bestHolds);
    if (badge)
        badge->SetActive(!bestHolds);
}

Game BestEarlierWins(const Game& current) {
    Game best;
    try {
        best = GameStore::BestAgainst(current);
    } catch (const std::exception& error) {
        // A failed lookup is only logged, so the screen still opens with the game's own figures.
        Engine::Log::Error(std::string("WinScript::Show: ") + error.what());
    }
    if (!best.Id) {
        best.Score = 0;
        best.Duration = WinScreen::NoBestDuration;
        best.Moves = WinScreen::NoBestMoves;
    }
    return best;
}

} // namespace

void WinScreen::OnScreenLoading() {
    UIScreen::OnScreenLoading();
    // Without an intent the labels keep the texts they were built with.
    if (!Intent())
        return;
    const Game& current = Intent()->Game;
    if (timerContainer)
        timerContainer->SetActive(Preferences::Instance().EnableTimer());
    SetText(scoreLabel, std::to_string(current.Score));
    SetText(timeLabel, Lib::FormatMinutesSeconds(current.Duration));
    SetText(movesLabel, std::to_string(current.Moves));

    const Game best = BestEarlierWins(current);
    SetText(bestScoreLabel, std::to_string(best.Score));
    SetText(bestTimeLabel, Lib::FormatMinutesSeconds(best.Duration));
    SetText(bestMovesLabel, std::to_string(best.Moves));
    // A higher score is better, but a lower time or move count is, so the comparison turns round.
    // A best of 500 against 500 stays on show; a best time of 120 against 110 gives way to the
    // badge.
    ShowBest(bestScoreLabel, bestScoreImage, best.Score >= current.Score);
    ShowBest(bestTimeLabel, bestTimeImage, best.Duration <= current.Duration);
    ShowBest(bestMovesLabel, bestMovesImage, best.Moves <= current.Moves);
}

void WinScreen::OnNewGame() {
    // Without an application the button still closes the screen.
    if (auto* application = SolitaireApplication::Instance())
        application->StartGameRandomDeck("new_game");
    Close();
}

void WinScreen::OnReplay() {
    if (auto* application = SolitaireApplication::Instance())
        application->OnReplayGameClick();
    Close();
}

void WinScreen::OnClose() {
    UIScreen::OnClose();
    Engine::GameObject* panel = Engine::Scene::Active().Find("UI Panel");
    if (auto* trail = panel ? panel->GetComponentInChildren<DontClearWinAnimation>(true) : nullptr)
        trail->DisableDontClearAnimation();
}

void WinScreen::Start() {
    // The scale has to be read before SetScale first writes to it, or the landscape scale could be
    // taken for the default.
    if (mainContainer)
        defaultScale = mainContainer->LocalScale;
    SetScale();
}

void WinScreen::OnEnable() {
    if (auto* screens = Velmora::ScreenManager::Instance())
        screenChanged = screens->ScreenChanged.Add([this] { SetScale(); });
}

// Dropping the subscription here ends the calls into this screen while it is disabled; OnEnable
// makes a new one.
void WinScreen::OnDisable() { screenChanged.Reset(); }

void WinScreen::SetScale() {
    const auto* screens = Velmora::ScreenManager::Instance();
    if (mainContainer)
        mainContainer->LocalScale = screens && screens->IsLandscapeOrientation() ? scaleInLandscapeMode : defaultScale;
}
