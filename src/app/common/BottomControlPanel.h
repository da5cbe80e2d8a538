/*
 * Groups the handles to one panel's buttons, texts and containers, so that code driving the panel
 * can reach them through a single component. It has no behaviour of its own. A handle can be
 * empty, so test it before use.
 */
#pragma once

#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ObjectHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

// A handle needs only the declaration here; code that uses the panel's members must include its
// header.
class DailyStatsPanel;

// What the HUD reaches on one of the game screen's two button panels. Disabled, its buttons do nothing.
class BottomControlPanel : public Engine::Component {
public:
    Engine::ObjectHandle<Engine::UI::Button> undoButton;
    Engine::ObjectHandle<Engine::UI::Button> hintButton;
    Engine::ObjectHandle<Engine::Animator> hintAnimator;
    Engine::ObjectHandle<Engine::UI::Button> shuffleButton;
    Engine::ObjectHandle<Engine::UI::Button> autocompleteButton;
    Engine::ObjectHandle<Engine::GameObject> textNoMoreMoves;
    Engine::ObjectHandle<Engine::GameObject> nothingToShuffle;
    Engine::ObjectHandle<Engine::GameObject> bottomBar;
    Engine::ObjectHandle<Engine::UI::Label> timeText;
    Engine::ObjectHandle<Engine::GameObject> timerContainer;
    Engine::ObjectHandle<Engine::UI::Label> scoreText;
    Engine::ObjectHandle<Engine::UI::Label> movesText;
    Engine::ObjectHandle<DailyStatsPanel> dailyStats;
};
