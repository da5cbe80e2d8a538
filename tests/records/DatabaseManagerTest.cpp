/*
 * Tests how a game in play reaches the database through its DatabaseManager, both as a restorable
 * snapshot and as a finished-game record. The manager queues its writes on the connection, whose
 * writer runs them in passes that commit or are undone as a whole. Row ids come back through the
 * main thread's queue. A test that needs them therefore calls Flush first, then Pump, and looks at
 * the game or the stored rows after that.
 */
#include <gtest/gtest.h>

#include <future>
#include <stdexcept>
#include <string>

#include "engine/MainThread.h"
#include "lib/SqliteDatabase.h"
#include "model/DealThreeSolitaire.h"
#include "model/Deck.h"
#include "model/Solitaire.h"
#include "model/Stack.h"
#include "records/Connection.h"
#include "records/DatabaseManager.h"
#include "records/GameStore.h"
#include "records/Snapshot.h"

namespace {

using Game = ::Solitaire::Games::Solitaire::Solitaire;
using ::Solitaire::Games::Solitaire::Persistence::DatabaseManager;
using ::Solitaire::Persistence::SQLite::Connection;
namespace Records = ::Solitaire::Persistence;

// Upper limit for a wait, so that a stuck writer fails the test instead of hanging it.
constexpr auto Bound = std::chrono::seconds{20};

// Writes the piles as one text for comparing two games. Face-down and face-up cards are kept
// apart, so a card that was turned without being moved shows as a difference too.
std::string Piles(Game& game) {
    std::string text;
    auto add = [&](auto& pile) {
        text += pile->Uid + ":" + pile->Entity()->FaceDown + "|" + pile->Entity()->FaceUp + ";";
    };
    for (auto& pile : game.Foundations)
        add(pile);
    for (auto& pile : game.Tableau)
        add(pile);
    add(game.Waste);
    return text;
}

class DatabaseManagerTest : public testing::Test {
protected:
    void SetUp() override { Connection::DestroyInstance(); }
    void TearDown() override { Connection::DestroyInstance(); }

    // Waits for the queued writes and rebuilds a game from the stored snapshot. It uses EXPECT
    // because gtest's ASSERT works only in functions that return void; callers have to check the
    // result for null themselves.
    static std::unique_ptr<Game> Restored() {
        EXPECT_TRUE(Connection::Instance().Flush(Bound));
        Engine::MainThread::Pump();
        auto entity = Records::GameState::Snapshot::GetLastGame();
        EXPECT_TRUE(entity);
        return entity ? Game::Deserialize(entity) : nullptr;
    }
};

TEST_F(DatabaseManagerTest, EveryOperationLeavesARestorableSnapshot) {
    // A fixed seed gives the same deal on every run.
    auto game = std::make_unique<Game>(::Solitaire::Common::Deck::GetRandomDeck(7), nullptr, false);
    game->DealCards();
    game->ReplacePersistenceManager(std::make_shared<DatabaseManager>());
    for (int step = 0; step < 6; ++step) {
        // Steps 0 to 3 add moves, step 4 takes one back and step 5 moves again, so the stored
        // history has to shrink and then grow from the shorter state.
        if (step == 4)
            game->Undo();
        else
            game->DealCardsFromWasteStack();
        const auto restored = Restored();
        ASSERT_TRUE(restored);
        EXPECT_EQ(Piles(*restored), Piles(*game)) << step;
        EXPECT_EQ(restored->Score(), game->Score());
        EXPECT_EQ(restored->MoveCount, game->MoveCount);
        EXPECT_EQ(restored->UndoCount, game->UndoCount);
        // The piles alone could match while the history differs, and a restored game needs its
        // history to undo.
        EXPECT_EQ(restored->History.size(), game->History.size());
    }
}

// The game row and eleven piles of the failing save are undone with it, and the game row's id is forgotten with
// them: the next save makes the row again, with its columns.
TEST_F(DatabaseManagerTest, PileSaveFailingHalfwayLeavesNoPartOfTheOperationAndTheNextSaveStoresItWhole) {
    auto game = std::make_unique<Game>(::Solitaire::Common::Deck::GetRandomDeck(8), nullptr, false);
    game->DealCards();
    // A snapshot without pile rows: the writer makes the rows as it saves them.
    game->entity->Stacks.clear();
    Lib::SqliteDatabase& database = Connection::Instance().SQLite();
    // raise(abort) undoes the refused insert but leaves SQLite's transaction open with the earlier
    // rows in it. Those go away only if the writer rolls the whole pass back, which is what the
    // checks below look for.
    database.Execute("create trigger RefusePile before insert on GameStateStack when new.Uid = '" +
                     game->Tableau[0]->Uid + "' begin select raise(abort, 'pile refused'); end");
    game->ReplacePersistenceManager(std::make_shared<DatabaseManager>());
    Engine::MainThread::Pump();
    // A neighbour that commits shows the fault is the save's own; the save is then dropped.
    Connection::Instance().Schedule([] {}, "Test", "Neighbour");
    // Flush succeeds although the save was dropped: it reports that the queue is done, not that
    // every closure in it was stored.
    ASSERT_TRUE(Connection::Instance().Flush(Bound));
    Engine::MainThread::Pump();
    EXPECT_FALSE(Records::GameState::Snapshot::GetLastGame());
    // An id left here would point to a row that was rolled back.
    EXPECT_EQ(game->entity->Id, std::nullopt);

    database.Execute("drop trigger RefusePile");
    // Asks for the piles alone, yet the game row has to be stored with them, or there would be
    // nothing to restore.
    game->SaveStacksState();
    const auto restored = Restored();
    ASSERT_TRUE(restored);
    EXPECT_EQ(Piles(*restored), Piles(*game));
    // The eleven piles that were undone and the one that was refused.
    EXPECT_EQ(restored->entity->Stacks.size(), 12u);
}

TEST_F(DatabaseManagerTest, GivingUpBeforeTheFirstMoveStoresNoRecord) {
    auto game = std::make_unique<Game>(::Solitaire::Common::Deck::GetRandomDeck(3), nullptr, false);
    DatabaseManager manager;
    // The caller still gets a record with its streak to show, but a loss without a move is not
    // stored. This holds for losses: the wins in SecondWinInTheSamePassDoesNotSeeTheFirst are
    // stored without any move being made.
    const auto record = manager.OnGameLost(*game);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->LoseStreak, 1);
    ASSERT_TRUE(Connection::Instance().Flush(Bound));
    EXPECT_EQ(Records::Entities::GameStore::GameCount(), 0);
}

TEST_F(DatabaseManagerTest, GameRowIdReachesTheMainThreadOnlyOnceItsPassCommitted) {
    auto game = std::make_unique<Game>(::Solitaire::Common::Deck::GetRandomDeck(5), nullptr, false);
    // The counter and the promises are shared with the closures, so they stay alive on the writer
    // even if a failed ASSERT ends the test early.
    auto runs = std::make_shared<int>(0);
    auto retryStarted = std::make_shared<std::promise<void>>();
    auto release = std::make_shared<std::promise<void>>();
    // The writer is held in a pass of its own, so the game row's first save and the failing closure behind it
    // wait for the same next pass.
    auto gateEntered = std::make_shared<std::promise<void>>();
    auto gateOpen = std::make_shared<std::promise<void>>();
    Connection::Instance().Schedule(
        [gateEntered, gateOpen] {
            gateEntered->set_value();
            gateOpen->get_future().wait_for(Bound);
        },
        "Test", "Gate");
    Engine::MainThread::Pump();
    // The writer must be inside the gate before anything else is queued, or the later closures
    // could join the gate's own pass.
    ASSERT_EQ(gateEntered->get_future().wait_for(Bound), std::future_status::ready);
    // The first pass of the two fails, the retry waits until the test lets it go.
    game->ReplacePersistenceManager(std::make_shared<DatabaseManager>());
    Connection::Instance().Schedule(
        [runs, retryStarted, release] {
            // The first run throws and takes the game row's save down with it, as both are in one
            // pass. The second run goes on to the promises, which can be set and waited on just
            // once, so it has to be the last.
            if (++*runs == 1)
                throw std::runtime_error("first pass fails");
            retryStarted->set_value();
            release->get_future().wait_for(Bound);
        },
        "Test", "Fail");
    Engine::MainThread::Pump();
    gateOpen->set_value();
    ASSERT_EQ(retryStarted->get_future().wait_for(Bound), std::future_status::ready);
    // By now the game row has been written and undone, then written again but not committed.
    // Pumping here would deliver an id that was handed over too early.
    Engine::MainThread::Pump();
    EXPECT_EQ(game->entity->Id, std::nullopt);

    release->set_value();
    ASSERT_TRUE(Connection::Instance().Flush(Bound));
    Engine::MainThread::Pump();
    const auto stored = Records::GameState::Snapshot::GetLastGame();
    ASSERT_TRUE(stored);
    EXPECT_EQ(game->entity->Id, stored->Id);
}

TEST_F(DatabaseManagerTest, SecondWinInTheSamePassDoesNotSeeTheFirst) {
    DatabaseManager manager;
    auto game = std::make_unique<Game>(::Solitaire::Common::Deck::GetRandomDeck(4), nullptr, false);
    // The streak is worked out from the stored rows. The first win is still queued when the second
    // is recorded, so both get 1; after the flush the third finds a stored streak of 1 and gets 2.
    EXPECT_EQ(manager.OnGameWon(*game)->WinStreak, 1);
    EXPECT_EQ(manager.OnGameWon(*game)->WinStreak, 1);
    ASSERT_TRUE(Connection::Instance().Flush(Bound));
    EXPECT_EQ(manager.OnGameWon(*game)->WinStreak, 2);
    ASSERT_TRUE(Connection::Instance().Flush(Bound));
    EXPECT_EQ(Records::Entities::GameStore::GameCount(), 3);
}

// The win screen compares the new record with the best earlier wins, which needs the record's own id.
TEST_F(DatabaseManagerTest, FinishedRecordsGetTheirIdsOnceStoredAndTheWinScreenSeesEarlierWins) {
    DatabaseManager manager;
    auto game = std::make_unique<Game>(::Solitaire::Common::Deck::GetRandomDeck(4), nullptr, false);
    game->MoveCount = 90;
    const auto first = manager.OnGameWon(*game);
    // The later win takes more moves, 120 against 90, so the best result must come from the first
    // win and not from the record being compared.
    game->MoveCount = 120;
    const auto lost = manager.OnGameLost(*game);
    const auto second = manager.OnGameWon(*game);
    ASSERT_TRUE(Connection::Instance().Flush(Bound));
    EXPECT_EQ(second->Id, std::nullopt); // handed over by the main thread's queue
    Engine::MainThread::Pump();

    const auto stored = Records::Entities::GameStore::Last();
    ASSERT_TRUE(stored);
    EXPECT_EQ(second->Id, stored->Id);
    ASSERT_TRUE(first->Id && lost->Id);
    // Ids follow the order in which the games were finished.
    EXPECT_LT(*first->Id, *lost->Id);
    const auto best = Records::Entities::GameStore::BestAgainst(*second);
    EXPECT_EQ(best.Id, first->Id);
    EXPECT_EQ(best.Moves, 90);
}

// A game finished at once after its deal: its game row's id is still on its way to the main thread.
TEST_F(DatabaseManagerTest, AGameFinishedBeforeItsRowIdCameBackIsRecordedWithThatId) {
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        auto game = std::make_unique<Game>(::Solitaire::Common::Deck::GetRandomDeck(6), nullptr, false);
        const auto manager = std::make_shared<DatabaseManager>();
        game->ReplacePersistenceManager(manager);
        // A loss without moves would not be stored, and the lost case needs a row to look at.
        game->MoveCount = 3;
        const auto record = won ? manager->OnGameWon(*game) : manager->OnGameLost(*game);
        ASSERT_TRUE(Connection::Instance().Flush(Bound));
        Engine::MainThread::Pump();
        const auto stored = Records::Entities::GameStore::Last();
        ASSERT_TRUE(stored && game->entity->Id);
        // Nothing was pumped between attaching the manager and finishing the game, so the id could
        // not be taken from the game at that point. It has to be filled in later, in the stored
        // row and in the record already returned.
        EXPECT_EQ(stored->GameId, game->entity->Id);
        EXPECT_EQ(record->GameId, game->entity->Id) << "the win screen's record";
    }
}

TEST_F(DatabaseManagerTest, LastThreeCardsGamesAreRecordedUnderTheirKinds) {
    using ::Solitaire::Games::Solitaire::DealThreeSolitaire;
    // Only the new game that is won goes by the type it reports. Abandoned and restored games go
    // by the draw-three kind.
    const struct {
        const char* Name;
        bool Restored;
        bool Won;
        const char* Kind;
    } cases[] = {
        {"won new game", false, true, "Solitaire"},
        {"abandoned new game", false, false, "DealThreeSolitaire"},
        {"won restored game", true, true, "DealThreeSolitaire"},
        {"abandoned restored game", true, false, "DealThreeSolitaire"},
    };
    for (const auto& c : cases) {
        std::unique_ptr<Game> game =
            std::make_unique<DealThreeSolitaire>(::Solitaire::Common::Deck::GetRandomDeck(6), nullptr, false);
        // The last-three-cards mode is a draw-three game that reports the draw-one type.
        game->type = "Solitaire";
        if (c.Restored) {
            // A restore takes only a save whose piles hold the whole deck.
            game->DealCards();
            // Called for its effect on the game's snapshot, which Deserialize reads below; the
            // returned entity is not needed.
            for (const auto& [name, pile] : game->IndexedStacks)
                pile->Entity();
            game = Game::Deserialize(game->entity);
        }
        // One move, so that the abandoned games are stored as well.
        game->MoveCount = 1;
        DatabaseManager manager;
        const auto record = c.Won ? manager.OnGameWon(*game) : manager.OnGameLost(*game);
        ASSERT_TRUE(Connection::Instance().Flush(Bound));
        EXPECT_EQ(record->Kind, c.Kind) << c.Name;
        // The cases share one database, so the newest row is the one of the current case.
        const auto stored = Records::Entities::GameStore::Last();
        ASSERT_TRUE(stored) << c.Name;
        EXPECT_EQ(stored->Kind, c.Kind) << c.Name;
    }
}

} // namespace
