/*
 * Picks the panel for the current orientation on loading, after the base has run, and again at
 * each ScreenChanged event.
 */
#include "app/GameScreenStandard.h"

#include "ui/ScreenManager.h"

void GameScreenStandard::OnScreenLoading() {
    GameScreen::OnScreenLoading();
    OrientationChangedHandler();
    if (auto* screens = Velmora::ScreenManager::Instance())
        screenChanged = screens->ScreenChanged.Add([this] { OrientationChangedHandler(); });
}

void GameScreenStandard::OrientationChangedHandler() { ShowPanelForOrientation(); }
