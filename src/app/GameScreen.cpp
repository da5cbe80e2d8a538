/*
 * Keeps the board's session and the HUD in step with the screen's place on the stack: covering the
 * screen pauses the session, uncovering it resumes play. On loading, the HUD receives the insets
 * and both panels, which the layout must have set by then. Each manager is looked up afresh and
 * its step is skipped when there is none.
 */
#include "app/GameScreen.h"

#include "app/SolitaireApplication.h"
#include "app/common/UIManager.h"
#include "engine/GameObject.h"
#include "gamedata/Preferences.h"
#include "ui/ScreenManager.h"

using Solitaire::Persistence::Preferences;

// The plain ad service shows no banner, so the banner is neither hidden nor shown here until the ads arrive.

void GameScreen::OnResume() {
    UIScreen::OnResume();
    if (auto* application = SolitaireApplication::Instance())
        application->PauseSession(false);
    auto* hud = UIManager::Instance();
    // Asked again on each resume, but only while the preferences name the daily challenge as the
    // current game.
    if (hud && Preferences::Instance().GameInfo() == Preferences::GameType::DailyChallenge)
        hud->ShowDailyStats();
}

void GameScreen::OnSuspend() {
    UIScreen::OnSuspend();
    if (auto* application = SolitaireApplication::Instance())
        application->PauseSession(true);
}

void GameScreen::OnScreenLoading() {
    UIScreen::OnScreenLoading();
    if (auto* hud = UIManager::Instance()) {
        hud->SetTopOffsetForUi(tableAreaOffset);
        hud->SetBottomOffsetForUi(tableAreaOffsetBottom);
        hud->SetPanels(bottomPanelPortrait, bottomPanelLandscape);
    }
}

bool GameScreen::ShowPanelForOrientation() const {
    const auto* screens = Velmora::ScreenManager::Instance();
    // Without a screen manager this is false, so the landscape panel is the one shown.
    const bool portrait = screens && screens->IsPortraitOrientation();
    if (bottomPanelPortrait)
        bottomPanelPortrait->Object().SetActive(portrait);
    if (bottomPanelLandscape)
        bottomPanelLandscape->Object().SetActive(!portrait);
    return portrait;
}
