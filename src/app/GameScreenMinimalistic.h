#pragma once

#include "app/GameScreen.h"
#include "engine/CallbackList.h"

// The game screen the game opens with: its bottom inset follows the orientation (none sideways, where the
// buttons stand in a column at the side) and its top inset makes room for the daily figures while they show.
class GameScreenMinimalistic : public GameScreen {
public:
    float dailyTableAreaOffset = 0;

    void OrientationChangedHandler();
    void OnShowDailyStats(bool active);

protected:
    void OnScreenLoading() override;

private:
    Engine::Subscription screenChanged;
    Engine::Subscription showDailyStats;
};
