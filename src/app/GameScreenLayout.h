#pragma once

#include "engine/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

class GameScreen;

// The game screen's canvas layout, in canvas units of the upright phone (720 x 1280): the status line over the
// table, a bar of buttons under it when upright and a column at the side when turned.
namespace GameScreenLayout {

constexpr float StatusHeight = 60;
constexpr float DailyStatsHeight = 84;
constexpr float BottomBarHeight = 196;
constexpr float SideBarWidth = 176;

// The status line at the top of the screen, clear of a notch.
Engine::UI::Label& AddStatusLine(Engine::GameObject& parent);
// Builds both button panels under root and hands them and the table area's insets to screen.
void BuildPanels(Engine::GameObject& root, GameScreen& screen);

} // namespace GameScreenLayout

template <class TScreen>
void BuildGameScreen(Engine::GameObject& root) {
    root.AddComponent<Engine::UI::RectTransform>().Stretch();
    GameScreenLayout::BuildPanels(root, root.AddComponent<TScreen>());
}
