#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/ObjectHandle.h"
#include "engine/ui/Label.h"

// One statistics panel: the totals of one game kind, "-" where there is nothing to show.
class StatsScript : public Engine::Component {
public:
    // The kind as the finished-game records store it ("Solitaire", "DealThreeSolitaire").
    std::string gameName;
    Engine::ObjectHandle<Engine::UI::Label> wonValue;
    Engine::ObjectHandle<Engine::UI::Label> lostValue;
    Engine::ObjectHandle<Engine::UI::Label> minDurationValue;
    Engine::ObjectHandle<Engine::UI::Label> maxDurationValue;
    Engine::ObjectHandle<Engine::UI::Label> avgDurationValue;
    Engine::ObjectHandle<Engine::UI::Label> winWithoutUndoValue;
    Engine::ObjectHandle<Engine::UI::Label> highscoreValue;
    // The current streak: the latest record's, 0 after a loss.
    Engine::ObjectHandle<Engine::UI::Label> winStreakValue;
    Engine::ObjectHandle<Engine::UI::Label> maxWinStreakValue;
    Engine::ObjectHandle<Engine::UI::Label> leastMovesValue;

    void LoadStats();
};
