/*
 * Fills the panel's labels from two lookups made with gameName: the totals of the kind and its
 * latest record. LoadStats first sets every label to the dash, then overwrites those that have a
 * figure. A kind without totals therefore ends up all dashes, and a second call leaves no figures
 * of an earlier one behind.
 */
#include "app/StatsScript.h"

#include <optional>

#include "lib/TextForms.h"
#include "records/GameStats.h"
#include "records/GameStore.h"

using Solitaire::Persistence::Entities::Game;
using Solitaire::Persistence::Entities::GameStats;
using Solitaire::Persistence::Entities::GameStore;

namespace {

const std::string Dash = "-";

void Show(const Engine::ObjectHandle<Engine::UI::Label>& label, const std::string& text) {
    if (label)
        label->SetText(text);
}

// none is the value that means "no figure", and it differs by field: NoWin for the shortest time,
// 0 for the longest and the average.
std::string Duration(int32_t seconds, int32_t none) {
    return seconds == none ? Dash : Lib::FormatMinutesSeconds(seconds);
}

} // namespace

void StatsScript::LoadStats() {
    for (const auto* label :
         {&wonValue, &lostValue, &minDurationValue, &maxDurationValue, &avgDurationValue, &winWithoutUndoValue,
          &highscoreValue, &winStreakValue, &maxWinStreakValue, &leastMovesValue})
        Show(*label, Dash);
    const std::optional<Game> latest = GameStore::LastByKind(gameName);
    const std::optional<GameStats> stats = GameStats::ForKind(gameName);
    if (!stats)
        return;
    Show(wonValue, std::to_string(stats->GamesWon));
    Show(lostValue, std::to_string(stats->GamesLost));
    Show(minDurationValue, Duration(stats->MinTimeToWin, GameStats::NoWin));
    Show(maxDurationValue, Duration(stats->MaxTimeToWin, 0));
    Show(avgDurationValue, Duration(stats->AvgTimeToWin(), 0));
    Show(winWithoutUndoValue, std::to_string(stats->WonWithoutUndos));
    Show(highscoreValue, std::to_string(stats->Highscore));
    // The streak comes from the latest record, not from the totals, so without a record its dash
    // stays.
    if (latest)
        Show(winStreakValue, std::to_string(latest->WinStreak));
    Show(maxWinStreakValue, std::to_string(stats->MaxWinStreak));
    Show(leastMovesValue, stats->MinMovesToWin == GameStats::NoWin ? Dash : std::to_string(stats->MinMovesToWin));
}
