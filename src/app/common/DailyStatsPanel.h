#pragma once

#include "engine/Component.h"
#include "engine/ObjectHandle.h"
#include "engine/ui/Label.h"

// The daily challenge's figures over the table while a daily game is played: the challenge's date, the number
// of solved challenges and the daily streak.
class DailyStatsPanel : public Engine::Component {
public:
    Engine::ObjectHandle<Engine::UI::Label> dateText;
    Engine::ObjectHandle<Engine::UI::Label> challengesCountText;
    Engine::ObjectHandle<Engine::UI::Label> streakCountText;

    // Fills the texts from the records and shows the panel.
    void Show();
};
