#pragma once

#include "app/GameScreen.h"
#include "engine/CallbackList.h"

// The game screen's other layout: its panels follow the orientation and its insets stay as loaded.
class GameScreenStandard : public GameScreen {
public:
    void OrientationChangedHandler();

protected:
    void OnScreenLoading() override;

private:
    Engine::Subscription screenChanged;
};
