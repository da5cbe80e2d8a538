/*
 * Tests the tables and queries beneath the records: the schema and its upgrade, finished games
 * with their statistics view, the database flag, and the snapshot of a running game. Saves made
 * directly on the test's thread give the object its Id and can be read back at once. Children of a
 * snapshot need their game's Id, so the game is saved first. Failures of the flag are watched
 * through the analytics events that the fixture's reporter sends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "lib/SqliteDatabase.h"
#include "records/Connection.h"
#include "records/GameStats.h"
#include "records/GameStore.h"
#include "records/Info.h"
#include "records/Snapshot.h"
#include "DebugInfoEvents.h"

namespace {

using Solitaire::Persistence::Entities::Game;
using Solitaire::Persistence::Entities::GameStats;
using Solitaire::Persistence::Entities::GameStore;
using Solitaire::Persistence::Entities::Info;
using Solitaire::Persistence::SQLite::Connection;
namespace GameState = Solitaire::Persistence::GameState;

constexpr auto Bound = std::chrono::seconds{20};

class RecordsTest : public testing::Test {
protected:
    void SetUp() override { Connection::DestroyInstance(); }
    void TearDown() override { Connection::DestroyInstance(); }
    // Asks for the instance on every call, so after DestroyInstance it opens a new connection
    // instead of using a closed one.
    Lib::SqliteDatabase& Db() { return Connection::Instance().SQLite(); }
    // As a member it is set before SetUp and removed after TearDown, so reports made while the
    // connection is opened or closed have a receiver too.
    const DebugInfoToAnalytics debugInfo;

    // Reads the text of the create statement that SQLite keeps for a table or view, or an empty
    // string if there is none by that name. Bound parameters count from 1, result columns from 0.
    std::string Sql(const std::string& name) {
        auto statement = Db().Prepare("select sql from sqlite_master where name = ?");
        statement.Bind(1, name);
        return statement.Step() ? statement.GetText(0) : "";
    }
};

TEST_F(RecordsTest, FreshFileHasTheSchema) {
    // SQLite keeps the column list as it was written, so a change of quoting, type name or column
    // order fails here as well as a missing column.
    EXPECT_EQ(Sql("Game"), "CREATE TABLE \"Game\" (\"Id\" integer primary key autoincrement not null, \"FinishedAt\" "
                           "datetime, \"GameId\" integer, \"Kind\" varchar, \"Won\" integer, \"Duration\" integer, "
                           "\"Moves\" integer, \"Undos\" integer, \"Score\" integer, \"WinStreak\" integer, "
                           "\"LoseStreak\" integer, \"DeckSeed\" integer, \"DeckIsWinnable\" integer, \"Hints\" "
                           "integer)");
    EXPECT_EQ(Sql("Info"),
              "CREATE TABLE \"Info\" (\"Id\" integer primary key autoincrement not null, \"databaseInitialized\" "
              "integer)");
    EXPECT_EQ(Sql("GameStateStack"), "CREATE TABLE \"GameStateStack\" (\"Id\" integer primary key autoincrement not "
                                     "null, \"GameId\" integer, \"Kind\" varchar, \"Uid\" varchar, \"FaceDown\" "
                                     "varchar, \"FaceUp\" varchar)");
    // rfind from position 0 can match at the very start only, so this checks how the text begins
    // and leaves the rest of the view open.
    EXPECT_EQ(Sql("GameStats").rfind("CREATE VIEW GameStats AS SELECT Kind, SUM( CASE WHEN Won = 1", 0), 0u);
    const std::vector<std::pair<std::string, size_t>> columns = {
        {"GameStateGame", 11}, {"GameStateBatch", 3}, {"GameStateAction", 8}, {"DailyChallenge", 5}};
    for (const auto& [table, count] : columns)
        EXPECT_EQ(Db().TableInfo(table).size(), count) << table;
}

TEST_F(RecordsTest, OlderFileGetsTheMissingColumns) {
    // The path has to be taken while the connection exists; the next call of Db() opens the file
    // made here.
    const std::string path = Connection::Instance().FilePath();
    Connection::DestroyInstance();
    {
        // The block closes this handle before the connection opens the file.
        Lib::SqliteDatabase old(path);
        old.Execute("create table Game (Id integer primary key autoincrement not null, Kind varchar, Won integer)");
        old.Execute("insert into Game (Kind, Won) values ('Solitaire', 1)");
    }
    const auto columns = Db().TableInfo("Game");
    // Three columns from the old table and eleven added ones.
    ASSERT_EQ(columns.size(), 14u);
    EXPECT_EQ(columns.back().Name, "Hints");
    const auto last = GameStore::LastByKind("Solitaire");
    ASSERT_TRUE(last);
    EXPECT_TRUE(last->Won);
    // Added columns are null in the old row: an optional field reads as empty, a plain number as
    // 0.
    EXPECT_EQ(last->GameId, std::nullopt);
    EXPECT_EQ(last->Moves, 0);
}

// FinishedAt and GameId stay unset, and the streaks are stored as given, not worked out from the
// other games.
Game Finished(const char* kind, bool won, int duration, int moves, int undos, int score, int winStreak,
              int loseStreak) {
    Game game;
    game.Kind = kind;
    game.Won = won;
    game.Duration = duration;
    game.Moves = moves;
    game.Undos = undos;
    game.Score = score;
    game.WinStreak = winStreak;
    game.LoseStreak = loseStreak;
    return game;
}

TEST_F(RecordsTest, StatisticsPerKindComeFromTheView) {
    std::vector<Game> games = {
        Finished("Solitaire", true, 300, 120, 0, 700, 1, 0),
        Finished("Solitaire", false, 50, 10, 2, 0, 0, 1),
        Finished("Solitaire", true, 200, 140, 3, 900, 1, 0),
        Finished("Solitaire", true, 100, 90, 0, 500, 2, 0),
        Finished("DealThreeSolitaire", false, 40, 12, 0, 30, 0, 1),
        Finished("DealThreeSolitaire", false, 40, 12, 0, 30, 0, 2),
    };
    // By reference, because Save writes the new Id into the element and the comparison further
    // down needs it.
    for (Game& game : games)
        GameStore::Save(game);

    const auto solitaire = GameStats::ForKind("Solitaire");
    ASSERT_TRUE(solitaire);
    EXPECT_EQ(solitaire->GamesWon, 3);
    EXPECT_EQ(solitaire->GamesLost, 1);
    EXPECT_EQ(solitaire->MinTimeToWin, 100);
    EXPECT_EQ(solitaire->MaxTimeToWin, 300);
    EXPECT_EQ(solitaire->MinMovesToWin, 90);
    // Won games only: 300 + 200 + 100 = 600, and divided by 3 wins that is an average of 200. The
    // 50 seconds of the lost game are left out.
    EXPECT_EQ(solitaire->SumOfTimeToWin, 600);
    EXPECT_EQ(solitaire->AvgTimeToWin(), 200);
    EXPECT_EQ(solitaire->Highscore, 900);
    // The first and the fourth game; the third was won with 3 undos.
    EXPECT_EQ(solitaire->WonWithoutUndos, 2);
    EXPECT_EQ(solitaire->MaxWinStreak, 2);
    EXPECT_EQ(solitaire->MaxLoseStreak, 1);

    const auto lostOnly = GameStats::ForKind("DealThreeSolitaire");
    ASSERT_TRUE(lostOnly);
    EXPECT_EQ(lostOnly->GamesWon, 0);
    // Without a win the minimum is this large number and not null or 0, so code that shows it has
    // to check GamesWon first.
    EXPECT_EQ(lostOnly->MinTimeToWin, 99999999);
    EXPECT_EQ(lostOnly->MinMovesToWin, 99999999);
    // Both lost games scored 30, but a highscore comes from wins.
    EXPECT_EQ(lostOnly->Highscore, 0);
    // No wins must not lead to a division by zero.
    EXPECT_EQ(lostOnly->AvgTimeToWin(), 0);
    EXPECT_EQ(lostOnly->WonWithoutUndos, 0);
    EXPECT_EQ(lostOnly->MaxLoseStreak, 2);

    EXPECT_EQ(GameStore::LastByKind("DealThreeSolitaire")->LoseStreak, 2);
    EXPECT_EQ(GameStore::GameCount(), 6);
    EXPECT_EQ(GameStore::WinCount(), 3);
    // Compares with the earlier wins of the same kind, games[0] and games[2]; the 90 moves and 100
    // seconds of games[3] itself do not count. Each value is the best on its own: 120 moves come
    // from games[0], the score of 900 and the 200 seconds from games[2], whose Id is returned.
    const Game best = GameStore::BestAgainst(games[3]);
    EXPECT_EQ(best.Id, games[2].Id);
    EXPECT_EQ(best.Moves, 120);
    EXPECT_EQ(best.Score, 900);
    EXPECT_EQ(best.Duration, 200);

    GameStore::DeleteAll();
    // With no rows left the kind has no line in the view, so the result is empty and not a set of
    // zeros.
    EXPECT_FALSE(GameStats::ForKind("Solitaire"));
    EXPECT_FALSE(GameStore::LastByKind("Solitaire"));
}

TEST_F(RecordsTest, EmptyGameTableGivesNothing) {
    EXPECT_EQ(GameStore::GameCount(), 0);
    EXPECT_FALSE(GameStore::LastByKind("Solitaire"));
    EXPECT_FALSE(GameStats::ForKind("Solitaire"));
    // Has no Id, as it was not saved. The result is then a default record without an Id.
    Game unsaved = Finished("Solitaire", true, 1, 1, 0, 1, 1, 0);
    const Game best = GameStore::BestAgainst(unsaved);
    EXPECT_EQ(best.Id, std::nullopt);
    EXPECT_EQ(best.Moves, 0);
    EXPECT_EQ(best.Score, 0);
}

TEST_F(RecordsTest, FinishedAtIsStoredAsItsUtcText) {
    Game game = Finished("Solitaire", true, 1, 1, 0, 1, 1, 0);
    // The test clock stands at 2026-01-01 00:00 UTC, which is why the stored text can be compared
    // exactly.
    game.FinishedAt = Engine::Clock::UtcNow();
    GameStore::Save(game);
    auto statement = Db().Prepare("select FinishedAt from Game");
    ASSERT_TRUE(statement.Step());
    EXPECT_EQ(statement.GetText(0), "2026-01-01 00:00:00");
    EXPECT_EQ(GameStore::Find(*game.Id)->FinishedAt, game.FinishedAt);
}

TEST_F(RecordsTest, DatabaseFlagReadsFalseUntilSet) {
    EXPECT_FALSE(Info::DatabaseInitialized());
    Info::SetDatabaseInitialized(true);
    // Set twice on purpose: the second call must reuse the row, as the count below expects one.
    Info::SetDatabaseInitialized(true);
    EXPECT_TRUE(Info::DatabaseInitialized());
    EXPECT_EQ(Info::Mapping().Query(Db(), Info::Mapping().SelectAll()).size(), 1u);
}

TEST_F(RecordsTest, DatabaseFlagFailureIsReportedNotThrown) {
    // Without the table both reading and setting the flag fail, and the caller sees just false.
    Db().Execute("drop table Info");
    RecordingAnalytics analytics;
    EXPECT_FALSE(Info::DatabaseInitialized());
    Info::SetDatabaseInitialized(true);
    EXPECT_EQ(DebugInfoValues(analytics, "database_initialized_get"),
              std::vector<std::string>{"fail: no such table: Info"});
    const auto setFailures = DebugInfoValues(analytics, "database_initialized_set");
    // One failing call to set the flag leaves two reports. Their message is not fixed here, only
    // the prefix.
    ASSERT_EQ(setFailures.size(), 2u);
    for (const std::string& value : setFailures)
        EXPECT_EQ(value.rfind("fail: ", 0), 0u) << value;
}

TEST_F(RecordsTest, SnapshotReadsBackWithHistoryInOrder) {
    auto game = std::make_shared<GameState::Game>();
    game->Kind = "Solitaire";
    game->Deck = "deck";
    game->Score = 12;
    GameState::Snapshot::Save(*game);
    std::vector<std::shared_ptr<GameState::Batch>> batches;
    // Batch i gets i actions, so the history has an empty batch, one with one action and one with
    // two. The second action has no card, which covers a null column.
    for (int i = 0; i < 3; ++i) {
        auto batch = std::make_shared<GameState::Batch>();
        batch->Uid = "Batch " + std::to_string(i);
        batch->GameId = game->Id;
        for (int j = 0; j < i; ++j) {
            auto action = std::make_shared<GameState::Action>();
            action->Kind = j == 0 ? "Move" : "Flip";
            action->Card = j == 0 ? std::optional<std::string>("12") : std::nullopt;
            action->SourceStack = "Tableau #" + std::to_string(j);
            batch->Actions.push_back(action);
        }
        GameState::Snapshot::Save(*batch);
        batches.push_back(batch);
    }
    GameState::Stack pile;
    pile.GameId = game->Id;
    pile.Uid = "Waste";
    GameState::Snapshot::Save(pile);
    // Removes the middle batch together with its one action.
    GameState::Snapshot::Destroy(*batches[1]);

    const auto read = GameState::Snapshot::GetLastGame();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Score, 12);
    // Batches 0 and 2 are left, in the order they were saved.
    ASSERT_EQ(read->Batches.size(), 2u);
    EXPECT_EQ(read->Batches[0]->Uid, "Batch 0");
    EXPECT_TRUE(read->Batches[0]->Actions.empty());
    ASSERT_EQ(read->Batches[1]->Actions.size(), 2u);
    EXPECT_EQ(read->Batches[1]->Actions[0]->Card, "12");
    EXPECT_EQ(read->Batches[1]->Actions[1]->Card, std::nullopt);
    EXPECT_EQ(read->Batches[1]->Actions[1]->SourceStack, "Tableau #1");
    ASSERT_TRUE(read->WasteStack());
    EXPECT_EQ(read->WasteStack()->FaceUp, "");
    // Three actions were saved and one went with its batch.
    EXPECT_EQ(GameState::Snapshot::AllActions().size(), 2u);
}

TEST_F(RecordsTest, PileAndHistorySavesNeedTheirParentsId) {
    GameState::Stack pile;
    GameState::Batch batch;
    GameState::Action action;
    // None of the three has a parent id. They must be refused, or rows would be stored that belong
    // to no game.
    EXPECT_THROW(GameState::Snapshot::Save(pile), std::logic_error);
    EXPECT_THROW(GameState::Snapshot::Save(batch), std::logic_error);
    EXPECT_THROW(GameState::Snapshot::Save(action), std::logic_error);
}

TEST_F(RecordsTest, CleanupDropsTheSnapshotAndIdsAreNotReused) {
    // Shared with the closure, which sets the Id on the writer; the test reads it after the flush.
    auto game = std::make_shared<GameState::Game>();
    Connection::Instance().Schedule([game] { GameState::Snapshot::Save(*game); });
    ASSERT_TRUE(Connection::Instance().Flush(Bound));
    GameState::Snapshot::Cleanup();
    ASSERT_TRUE(Connection::Instance().Flush(Bound));
    EXPECT_FALSE(GameState::Snapshot::GetLastGame());

    GameState::Game next;
    GameState::Snapshot::Save(next);
    // If the first game got id 1, this one gets 2 although the table is empty again. A plain
    // integer primary key would give out 1 a second time, and records that keep the old GameId
    // would then point to the new game.
    EXPECT_EQ(*next.Id, *game->Id + 1);
}

} // namespace
