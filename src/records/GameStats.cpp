/*
 * Defines the totals per game kind as an SQL view over the Game table and reads one kind's row
 * from it. SQLite computes a view when it is queried, so the totals follow saves and deletions in
 * Game without any update here.
 */
#include "records/GameStats.h"

#include "records/Connection.h"

namespace Solitaire::Persistence::Entities {

const Lib::SqliteMapping<GameStats>& GameStats::Mapping() {
    static const Lib::SqliteMapping<GameStats> mapping = [] {
        // Losses enter the minimums as 99999999 and the maximums and sums as 0, so they never
        // affect a kind that has wins. Wins of 120 and 90 seconds and a loss of 30 give a minimum
        // of 90, a maximum of 120 and a sum of 210. The large number must stay equal to NoWin.
        Lib::SqliteMapping<GameStats> m(
            "GameStats",
            "CREATE VIEW IF NOT EXISTS GameStats AS SELECT Kind, SUM( CASE WHEN Won = 1 THEN 1 ELSE 0 END ) as "
            "GamesWon, SUM( CASE WHEN Won = 1 THEN 0 ELSE 1 END ) as GamesLost, MIN( CASE WHEN Won = 1 THEN Duration "
            "ELSE 99999999 END ) as MinTimeToWin, MAX( CASE WHEN Won = 1 THEN Duration ELSE 0 END ) as MaxTimeToWin, "
            "MIN( CASE WHEN Won = 1 THEN Moves ELSE 99999999 END ) as MinMovesToWin, SUM( CASE WHEN Won = 1 THEN "
            "Duration ELSE 0 END ) as SumOfTimeToWin, SUM( CASE WHEN Won = 1 AND Undos = 0 THEN 1 ELSE 0 END ) as "
            "WonWithoutUndos, MAX( CASE WHEN Won = 1 THEN Score ELSE 0 END ) as Highscore, MAX( WinStreak ) as "
            "MaxWinStreak, MAX( LoseStreak ) as MaxLoseStreak FROM Game GROUP BY Kind");
        m.Column("Kind", &GameStats::Kind)
            .Column("GamesWon", &GameStats::GamesWon)
            .Column("GamesLost", &GameStats::GamesLost)
            .Column("MinTimeToWin", &GameStats::MinTimeToWin)
            .Column("MinMovesToWin", &GameStats::MinMovesToWin)
            .Column("MaxTimeToWin", &GameStats::MaxTimeToWin)
            .Column("SumOfTimeToWin", &GameStats::SumOfTimeToWin)
            .Column("Highscore", &GameStats::Highscore)
            .Column("MaxWinStreak", &GameStats::MaxWinStreak)
            .Column("MaxLoseStreak", &GameStats::MaxLoseStreak)
            .Column("WonWithoutUndos", &GameStats::WonWithoutUndos);
        return m;
    }();
    return mapping;
}

std::optional<GameStats> GameStats::ForKind(std::string_view kind) {
    return Mapping().QueryFirst(SQLite::Connection::Instance().SQLite(), Mapping().SelectAll() + " where Kind = ?",
                                kind);
}

} // namespace Solitaire::Persistence::Entities
