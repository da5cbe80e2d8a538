/*
 * Tests the daily challenge from the deck made for a date to the solved days and the streak. A
 * challenge row and a finished-game row are tied by their GameId, and the expected answers come
 * from both rows together. Rows saved directly can be read back at once, while work queued on the
 * connection has to be flushed first. The row counts hold only if a test starts on an empty
 * database.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/Clock.h"
#include "engine/MainThread.h"
#include "records/Connection.h"
#include "records/DailyChallenge.h"
#include "records/GameStore.h"

namespace Solitaire::Persistence::Entities {
namespace {

using SQLite::Connection;

// Fills in the date alone; the time of day stays at the default of LocalDateTime.
Engine::LocalDateTime Day(int year, int month, int day) {
    Engine::LocalDateTime date;
    date.Year = year;
    date.Month = month;
    date.Day = day;
    return date;
}

// sys_days is midnight UTC of that date, so twelve hours more gives noon: (2026, 1, 1) becomes
// 2026-01-01 12:00. Noon keeps the same calendar date in any zone less than twelve hours from UTC.
Engine::Clock::UtcTime UtcNoon(int year, int month, int day) {
    const std::chrono::sys_days days =
        std::chrono::year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                    std::chrono::day{static_cast<unsigned>(day)}};
    return days + std::chrono::hours{12};
}

class DailyChallengeTest : public testing::Test {
protected:
    // The connection is one instance shared by the whole process, so it is dropped before a test
    // as well as after it.
    void SetUp() override { Connection::DestroyInstance(); }
    void TearDown() override { Connection::DestroyInstance(); }

    // A challenge for the day whose game was finished (won or not) at the given UTC time.
    static void Played(const Engine::LocalDateTime& day, bool won, Engine::Clock::UtcTime finishedAt, int32_t gameId) {
        DailyChallenge challenge;
        challenge.ChallengeDate = day;
        challenge.Deck = "deck";
        challenge.GameId = gameId;
        challenge.Save();
        Game game;
        // The same id on both rows is what links them, so calls within one test need different
        // ids.
        game.GameId = gameId;
        game.Kind = "Solitaire";
        game.Won = won;
        game.FinishedAt = finishedAt;
        GameStore::Save(game);
    }
};

TEST_F(DailyChallengeTest, SameDateGivesTheSameDecksOnEveryRun) {
    const DailyChallenge first = DailyChallenge::GenerateDaily(Day(2026, 3, 1));
    const DailyChallenge again = DailyChallenge::GenerateDaily(Day(2026, 3, 1));
    const DailyChallenge tenth = DailyChallenge::GenerateDaily(Day(2026, 3, 10));
    EXPECT_EQ(first.Deck, again.Deck);
    EXPECT_EQ(first.Deck3, again.Deck3);
    EXPECT_NE(first.Deck, tenth.Deck);
    // The draw-one deal is winnable and carries the date's seed.
    EXPECT_NE(first.Deck.find("winnable[1032026]"), std::string::npos) << first.Deck;
    // The seed is the day, the two-digit month and the year written together: 1 March 2026 gives
    // 1032026 and 10 March gives 10032026. The brackets make the whole number match, not a part of
    // a longer one.
    EXPECT_NE(tenth.Deck.find("[10032026]"), std::string::npos) << tenth.Deck;
}

TEST_F(DailyChallengeTest, MissingDayIsCreatedOnceSavedAndReadBack) {
    const std::shared_ptr<DailyChallenge> created = DailyChallenge::GetDailyChallenge(Day(2026, 1, 1));
    // The save of a newly made day may still be queued, so the rows are read after the flush.
    ASSERT_TRUE(Connection::Instance().Flush(std::chrono::seconds(5)));
    const std::vector<DailyChallenge> all = DailyChallenge::GetAll();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].Deck, created->Deck);
    EXPECT_EQ(all[0].Deck3, created->Deck3);
    EXPECT_EQ(DailyChallenge::GetDailyChallenge(Day(2026, 1, 1))->Deck, created->Deck);
    EXPECT_EQ(DailyChallenge::GetAll().size(), 1u);
}

// The game-start link saves the looked-up record with the running game's id: a new day's record must be the
// same row, or the day reads unsolved for the streak and solved on the calendar.
TEST_F(DailyChallengeTest, NewDayLinkedToAWonGameIsOneSolvedRow) {
    const std::shared_ptr<DailyChallenge> today = DailyChallenge::GetDailyChallenge(Day(2026, 1, 1));
    auto link = [](const std::shared_ptr<DailyChallenge>& daily) {
        // Copies the record at the moment of linking, when a new day may not have its Id yet. The
        // save below must still land on the row that the lookup made.
        Connection::Instance().Schedule([saved = *daily] {
            // The capture is const inside the lambda, so the closure changes a copy of its own and
            // would start from the same values if it ran again.
            DailyChallenge row = saved;
            // A day already solved keeps its game. The second link below stops here, because the
            // row then carries game 42, which is won.
            if (row.GameId && DailyChallenge::CheckSolved(*row.GameId))
                return;
            row.GameId = 42;
            row.Save();
        });
    };
    link(today);
    Connection::Instance().Schedule([] {
        Game game;
        game.GameId = 42;
        game.Won = true;
        GameStore::Save(game);
    });
    ASSERT_TRUE(Connection::Instance().Flush(std::chrono::seconds(5)));
    // Flush waits for the writer, and Pump then runs what was queued for the main thread. The
    // check of today->Id relies on both.
    Engine::MainThread::Pump();

    EXPECT_EQ(DailyChallenge::GetAll().size(), 1u);
    EXPECT_TRUE(DailyChallenge::CheckSolved(Day(2026, 1, 1)));
    EXPECT_EQ(DailyChallenge::GetStreak(), 1);
    ASSERT_TRUE(today->Id);
    // Linked again later, from the record that has its id by now: still one row, still solved by game 42.
    link(DailyChallenge::GetDailyChallenge(Day(2026, 1, 1)));
    ASSERT_TRUE(Connection::Instance().Flush(std::chrono::seconds(5)));
    EXPECT_EQ(DailyChallenge::GetAll().size(), 1u);
    EXPECT_EQ(DailyChallenge::GetDailyChallenge(42)->Id, today->Id);
}

TEST_F(DailyChallengeTest, SolvedOnlyWhenTheLinkedGameWasWon) {
    Played(Day(2025, 12, 30), true, UtcNoon(2025, 12, 30), 7);
    Played(Day(2025, 12, 31), false, UtcNoon(2025, 12, 31), 8);
    EXPECT_TRUE(DailyChallenge::CheckSolved(7));
    EXPECT_FALSE(DailyChallenge::CheckSolved(8));
    // Game 9 has neither a challenge nor a game row, which counts as unsolved and is no error.
    EXPECT_FALSE(DailyChallenge::CheckSolved(9));
    EXPECT_TRUE(DailyChallenge::CheckSolved(Day(2025, 12, 30)));
    EXPECT_FALSE(DailyChallenge::CheckSolved(Day(2025, 12, 31)));
    EXPECT_FALSE(DailyChallenge::CheckSolved(Day(2025, 12, 29)));
    EXPECT_EQ(DailyChallenge::GetAll().size(), 2u); // checking a day never creates it
    // The argument picks the month and the result lists day numbers: the 30th was won, the 31st
    // was lost and is left out.
    EXPECT_EQ(DailyChallenge::CheckMonthSolved(Day(2025, 12, 1)), (std::vector<int>{30}));
    EXPECT_TRUE(DailyChallenge::CheckMonthSolved(Day(2025, 11, 1)).empty());
    EXPECT_EQ(DailyChallenge::GetWonDailyCount(), 1);
}

TEST_F(DailyChallengeTest, StreakCountsDaysSolvedOnTheirDateAndSkipsLateOnes) {
    // The clock stands at 2026-01-01 00:00 (UTC and local).
    Played(Day(2026, 1, 1), true, UtcNoon(2026, 1, 1), 1);
    Played(Day(2025, 12, 31), true, UtcNoon(2025, 12, 31), 2);
    Played(Day(2025, 12, 30), true, UtcNoon(2026, 1, 1), 3); // solved two days late
    Played(Day(2025, 12, 29), true, UtcNoon(2025, 12, 29), 4);
    Played(Day(2025, 12, 27), true, UtcNoon(2025, 12, 27), 5); // behind the unsolved 28th
    // Counted back from 1 January: the 1st and the 31st count, the 30th was solved late and is
    // passed over without ending the run, and the 29th counts, which makes 3. The 28th has no
    // challenge and ends the run, so the 27th is not reached.
    EXPECT_EQ(DailyChallenge::GetStreak(), 3);
}

TEST_F(DailyChallengeTest, UnsolvedTodayDoesNotBreakTheStreak) {
    Played(Day(2025, 12, 31), true, UtcNoon(2025, 12, 31), 2);
    Played(Day(2025, 12, 30), true, UtcNoon(2025, 12, 30), 3);
    // 1 January has no row yet, so the run is the 31st and the 30th.
    EXPECT_EQ(DailyChallenge::GetStreak(), 2);
}

TEST_F(DailyChallengeTest, ReplayFindsTheChallengeByItsGame) {
    Played(Day(2025, 12, 31), true, UtcNoon(2025, 12, 31), 12);
    const std::optional<DailyChallenge> found = DailyChallenge::GetDailyChallenge(12);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->ChallengeDate.Day, 31);
    // A lookup by game gives an empty result when nothing matches, unlike the lookup by date,
    // which makes the missing day.
    EXPECT_FALSE(DailyChallenge::GetDailyChallenge(13));
}

} // namespace
} // namespace Solitaire::Persistence::Entities
