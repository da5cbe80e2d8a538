/*
 * Adjusts the HUD's insets to the orientation and the daily figures, once on loading and then
 * through two subscriptions.
 */
#include "app/GameScreenMinimalistic.h"

#include "app/common/UIManager.h"
#include "ui/ScreenManager.h"

void GameScreenMinimalistic::OnScreenLoading() {
    // The base must run first: it sets the bottom inset to the portrait value, which the handler
    // then replaces with 0 when sideways.
    GameScreen::OnScreenLoading();
    OrientationChangedHandler();
    // Kept in a member because the callback holds this.
    if (auto* screens = Velmora::ScreenManager::Instance())
        screenChanged = screens->ScreenChanged.Add([this] { OrientationChangedHandler(); });
    if (auto* hud = UIManager::Instance())
        showDailyStats = hud->ShowDailyStatsEvent.Add([this](bool active) { OnShowDailyStats(active); });
}

void GameScreenMinimalistic::OrientationChangedHandler() {
    const bool portrait = ShowPanelForOrientation();
    if (auto* hud = UIManager::Instance())
        hud->SetBottomOffsetForUi(portrait ? tableAreaOffsetBottom : 0);
}

void GameScreenMinimalistic::OnShowDailyStats(bool active) {
    if (auto* hud = UIManager::Instance())
        hud->SetTopOffsetForUi(active ? dailyTableAreaOffset : tableAreaOffset);
}
