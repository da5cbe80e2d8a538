#pragma once

#include <array>
#include <string>

#include "app/ButtonBindings.h"
#include "engine/CallbackList.h"
#include "engine/GameObject.h"
#include "engine/ObjectHandle.h"
#include "engine/ui/Label.h"
#include "gamedata/Game.h"
#include "ui/UIScreen.h"

struct WinScreenIntent {
    // The record of the game just won.
    Solitaire::Persistence::Entities::Game Game;
};

// The finished game's score, time and moves beside the best earlier wins of its kind; a new best shows its badge
// instead of the old value.
class WinScreen : public Velmora::UI::UIScreen<WinScreenIntent> {
public:
    // No earlier win: every figure of the game beats these (a score only when above 0).
    static constexpr int32_t NoBestDuration = 9999999;
    static constexpr int32_t NoBestMoves = 9999999;

    // Parts of the template.
    Engine::ObjectHandle<Engine::UI::Label> scoreLabel;
    Engine::ObjectHandle<Engine::UI::Label> timeLabel;
    Engine::ObjectHandle<Engine::UI::Label> movesLabel;
    Engine::ObjectHandle<Engine::UI::Label> bestScoreLabel;
    Engine::ObjectHandle<Engine::UI::Label> bestTimeLabel;
    Engine::ObjectHandle<Engine::UI::Label> bestMovesLabel;
    // The new-best badges.
    Engine::ObjectHandle<Engine::GameObject> bestScoreImage;
    Engine::ObjectHandle<Engine::GameObject> bestTimeImage;
    Engine::ObjectHandle<Engine::GameObject> bestMovesImage;
    // The time row, shown only with the timer on.
    Engine::ObjectHandle<Engine::GameObject> timerContainer;
    // The panel, scaled to fit a screen turned sideways.
    Engine::ObjectHandle<Engine::GameObject> mainContainer;
    std::array<float, 3> scaleInLandscapeMode{1, 1, 1};

    void OnNewGame();
    void OnReplay();
    // Turns the celebration's trail off.
    void OnClose() override;

    ButtonBindings buttons;

protected:
    void OnScreenLoading() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetScale();

    std::array<float, 3> defaultScale{1, 1, 1};
    Engine::Subscription screenChanged;
};
