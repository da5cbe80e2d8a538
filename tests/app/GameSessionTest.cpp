/*
 * Plays a session of several games through the application, restarts it, and compares the
 * statistics and calendar screens with the database file. The expected values come from direct SQL
 * on the file, so an error in the game's records layer cannot hide by appearing on both sides. The
 * first run must end before the second begins, since the second is to learn everything from the
 * file. The waits between steps let deals, screens and record writes proceed before the next step
 * relies on them.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "AppRun.h"
#include "app/DailyChallengeScreen.h"
#include "app/DayCalendar.h"
#include "app/DaysPicker.h"
#include "app/StatsScreen.h"
#include "app/WinScreen.h"
#include "app/common/UIManager.h"
#include "engine/Application.h"
#include "engine/ui/Label.h"
#include "gamedata/Preferences.h"
#include "model/Solitaire.h"

namespace {

using Solitaire::Persistence::Preferences;

// The file's own answer to a query of one text column, read past the game's records layer.
std::vector<std::string> Query(const std::string& sql) {
    sqlite3* database = nullptr;
    const std::string path =
        Engine::Application::PersistentDataPath() + "/" + Solitaire::Persistence::SQLite::Connection::DatabaseFileName;
    std::vector<std::string> rows;
    // Opened for reading only, so a query can neither create a missing file nor change what the
    // test is about to judge. When opening or preparing fails the result is simply empty.
    if (sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        // The game's writer thread may hold the file's lock for a moment.
        sqlite3_busy_timeout(database, 10000);
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(database, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK)
            while (sqlite3_step(statement) == SQLITE_ROW) {
                const auto* text = sqlite3_column_text(statement, 0);
                // SQL NULL arrives as a null pointer and becomes "-". The text is copied at once,
                // because SQLite's buffer lasts only until the next step or the finalize.
                rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "-");
            }
        sqlite3_finalize(statement);
    }
    // SQLite can hand out a handle even when opening failed, so closing is done on both paths;
    // closing a null handle does nothing.
    sqlite3_close(database);
    return rows;
}

// No row and a NULL value both give "-", so a minimum over no wins compares equal to a panel that
// shows "-".
std::string One(const std::string& sql) {
    const std::vector<std::string> rows = Query(sql);
    return rows.empty() ? "-" : rows.front();
}

// A move, so that leaving the game counts as a loss.
void Play(AppRun& run) {
    run.App().session->game->DealCardsFromWasteStack();
    run.Run("wait 2\n");
}

// The stored preference and the running game are set separately, so both are changed here to keep
// them in agreement.
void ChangeDealMode(AppRun& run, bool dealThree) {
    Preferences::Instance().SetDealThreeCards(dealThree);
    run.App().ChangeGameDealMode(dealThree);
    run.Run("wait 2\n");
}

// Null when the front screen is of another type, which the callers assert on. The stack must not
// be empty.
template <class Screen>
Screen* Top(AppRun& run) {
    return dynamic_cast<Screen*>(run.App().Navigation->Stack().back().Get());
}

// New games of each kind, a loss, a settings change, today's challenge won, then a restart: the statistics and
// the calendar of the next start show what the file holds, and the file holds what was played.
TEST(GameSessionTest, AfterASessionAndARestartTheStatisticsAndTheCalendarShowWhatTheFileHolds) {
    {
        // The scope ends the first application before the second starts on the same file.
        AppRun run;
        run.Run("wait 70\n");
        Play(run);
        run.App().OnGameOptionsResult(GameOptionsResult::RandomDeck);
        run.Run("wait 30\n");
        Play(run);
        run.App().OnGameOptionsResult(GameOptionsResult::WinningDeck);
        run.Run("wait 30\n");
        ChangeDealMode(run, true);
        Play(run);
        run.App().OnGameOptionsResult(GameOptionsResult::DailyChallenge);
        run.Run("wait 30\n");
        Play(run);
        // Wins the daily without playing it out; the longer wait that follows gives the win screen
        // time to appear.
        run.App().session->game->TriggerGameWon();
        run.Run("wait 10s\n");
        WinScreen* won = Top<WinScreen>(run);
        ASSERT_TRUE(won) << "the daily's win screen";
        won->OnNewGame();
        run.Run("wait 30\n");
        ChangeDealMode(run, false);
        // This game is left unfinished on purpose: it must add no row to the finished games, and
        // it is what the second start resumes.
        Play(run);
    }
    const std::string kinds = "SELECT Kind || ':' || Won FROM Game ORDER BY Id";
    // The first two games were played and then left, giving two draw-one losses. The third was
    // switched to deal-three before its first move, so the switch adds no row, and leaving it
    // after a move gives a deal-three loss. The daily gives the one win.
    EXPECT_EQ(Query(kinds),
              (std::vector<std::string>{"Solitaire:0", "Solitaire:0", "DealThreeSolitaire:0", "DealThreeSolitaire:1"}));

    AppRun second;
    second.Run("wait 70\n");
    ASSERT_TRUE(second.App().session) << "the unfinished game resumed";
    EXPECT_EQ(Query(kinds).size(), 4u) << "a restart records nothing";

    second.App().Navigation->Push<StatsScreen>(false);
    second.Run("wait 5\n");
    StatsScreen* stats = Top<StatsScreen>(second);
    ASSERT_TRUE(stats);
    ASSERT_FALSE(stats->statPanels.empty());
    for (const auto& panel : stats->statPanels) {
        SCOPED_TRACE(panel->gameName);
        const std::string of = "FROM Game WHERE Kind = '" + panel->gameName + "'";
        EXPECT_EQ(panel->wonValue->Text(), One("SELECT COUNT(*) " + of + " AND Won = 1"));
        EXPECT_EQ(panel->lostValue->Text(), One("SELECT COUNT(*) " + of + " AND Won = 0"));
        // A kind without wins has the highscore 0.
        EXPECT_EQ(panel->highscoreValue->Text(), One("SELECT COALESCE(MAX(Score), 0) " + of + " AND Won = 1"));
        // For the kind without wins the minimum is NULL, so the panel must show "-" here, unlike
        // the high score, which falls back to 0.
        EXPECT_EQ(panel->leastMovesValue->Text(), One("SELECT MIN(Moves) " + of + " AND Won = 1"));
    }
    stats->OnCloseClick();
    second.Run("wait 30\n");

    UIManager::Instance()->ShowDaily();
    second.Run("wait 5\n");
    DailyChallengeScreen* calendar = Top<DailyChallengeScreen>(second);
    ASSERT_TRUE(calendar);
    std::vector<std::string> marked;
    for (const auto& cell : calendar->daysPicker->days)
        if (cell->clearedImage->Object().ActiveSelf())
            marked.push_back(std::to_string(cell->date.Day));
    // The cast drops the leading zero, so the first of the month is "1" in both lists. The join
    // keeps only challenges whose linked game was won.
    const std::vector<std::string> solved =
        Query("SELECT CAST(strftime('%d', d.ChallengeDate) AS INTEGER) FROM DailyChallenge d JOIN Game g ON g.GameId = "
              "d.GameId WHERE g.Won = 1 AND strftime('%Y-%m', d.ChallengeDate) = '2026-01'");
    EXPECT_EQ(marked, solved);
    // The fixed value is needed beside the comparison above, which two empty lists would also
    // pass.
    EXPECT_EQ(marked, std::vector<std::string>{"1"}) << "today's challenge, won";
    // One solved day out of the 31 days of January.
    EXPECT_EQ(calendar->solvedText->Text(), "1/31");
}

} // namespace
