#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "lib/SqliteMapping.h"

namespace Solitaire::Persistence::Entities {

// Totals of one game kind, read from the view "GameStats" over the finished games; never written.
struct GameStats {
    // The minimum time and moves of a kind without a win.
    static constexpr int32_t NoWin = 99999999;

    std::string Kind;
    int32_t GamesWon = 0;
    int32_t GamesLost = 0;
    // NoWin when the kind has no win, as MinMovesToWin.
    int32_t MinTimeToWin = 0;
    int32_t MinMovesToWin = 0;
    int32_t MaxTimeToWin = 0;
    int32_t SumOfTimeToWin = 0;
    int32_t Highscore = 0;
    int32_t MaxWinStreak = 0;
    int32_t MaxLoseStreak = 0;
    int32_t WonWithoutUndos = 0;

    // Truncated; 0 without wins.
    int32_t AvgTimeToWin() const { return GamesWon > 0 ? SumOfTimeToWin / GamesWon : 0; }

    // The row of that kind, none when the kind has no record.
    static std::optional<GameStats> ForKind(std::string_view kind);

    static const Lib::SqliteMapping<GameStats>& Mapping();
};

} // namespace Solitaire::Persistence::Entities
