#include <gtest/gtest.h>

#include <string>

#include "engine/MainThread.h"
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

constexpr auto Bound = std::chrono::seconds{20};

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

    static std::unique_ptr<Game> Restored() {
        EXPECT_TRUE(Connection::Instance().Flush(Bound));
        Engine::MainThread::Pump();
        auto entity = Records::GameState::Snapshot::GetLastGame();
        EXPECT_TRUE(entity);
        return entity ? Game::Deserialize(entity) : nullptr;
    }
};

TEST_F(DatabaseManagerTest, EveryOperationLeavesARestorableSnapshot) {
    auto game = std::make_unique<Game>(::Solitaire::Common::Deck::GetRandomDeck(7), nullptr, false);
    game->ReplacePersistenceManager(std::make_shared<DatabaseManager>());
    for (int step = 0; step < 6; ++step) {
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
        EXPECT_EQ(restored->History.size(), game->History.size());
    }
}

TEST_F(DatabaseManagerTest, GivingUpBeforeTheFirstMoveStoresNoRecord) {
    auto game = std::make_unique<Game>(::Solitaire::Common::Deck::GetRandomDeck(3), nullptr, false);
    DatabaseManager manager;
    const auto record = manager.OnGameLost(*game);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->LoseStreak, 1);
    ASSERT_TRUE(Connection::Instance().Flush(Bound));
    EXPECT_EQ(Records::Entities::GameStore::GameCount(), 0);
}

} // namespace
