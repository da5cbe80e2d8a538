#pragma once

#include "engine/Component.h"

// The daily challenge's figures over the table while a daily game is played.
class DailyStatsPanel : public Engine::Component {
public:
    void Show();
};
