#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/Clock.h"

namespace Solitaire::Persistence::Entities {

// One finished game (won or abandoned), table "Game"; built by the persistence manager.
struct Game {
    std::optional<int32_t> Id;
    Engine::Clock::UtcTime FinishedAt{};
    // The running-game snapshot row of that game; ids are never reused, so it still names the game later.
    std::optional<int32_t> GameId;
    std::string Kind;
    bool Won = false;
    int32_t Duration = 0;
    int32_t Moves = 0;
    int32_t Undos = 0;
    int32_t Score = 0;
    int32_t WinStreak = 0;
    int32_t LoseStreak = 0;
    int32_t DeckSeed = 0;
    bool DeckIsWinnable = false;
    int32_t Hints = 0;
};

} // namespace Solitaire::Persistence::Entities
