/*
 * Drives RewardsManager against a connected fake server and follows reward ids from the unconsumed
 * list to their acknowledgement. A granted id is stored under ConsumedIdsPrefsKey, sent to the
 * consume path, and removed from the store once the server accepts it; until then it is retried
 * and not offered again. The waits between attempts follow Engine::Clock, so tests advance time by
 * hand and then pump. Call counts run on through a whole test, even across several managers.
 */
#include <gtest/gtest.h>

#include "ConnectedGameServer.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/MainThread.h"
#include "engine/PlayerPrefs.h"
#include "platform/network/RewardsManager.h"
#include "platform/storage/PlayerPrefsEx.h"

namespace Velmora {
namespace {

constexpr const char* Unconsumed = "/rewards/unconsumed";
constexpr const char* Consume = "/rewards/consume";

// The fallback {-1} tells a missing entry from a stored empty list, so a test expecting {} proves
// that the list was written back empty.
std::vector<int64_t> StoredIds() {
    return PlayerPrefsEx::GetObject(RewardsManager::ConsumedIdsPrefsKey, std::vector<int64_t>{-1});
}

// The ids each acknowledgement sent, in order.
std::vector<std::vector<int64_t>> SentIds(const ConnectedGameServer& connected) {
    std::vector<std::vector<int64_t>> sent;
    for (const FakeGameServer::Received& request : connected.Server.Requests(ServerPaths::Api(Consume)))
        sent.push_back(request.Json()["user_reward_ids"].get<std::vector<int64_t>>());
    return sent;
}

class RewardsManagerTest : public testing::Test {
protected:
    std::unique_ptr<RewardsManager> StartRewards() {
        auto rewards =
            std::make_unique<RewardsManager>([this]() -> GameServer& { return connected.Game; }, WaitOnClock);
        // Set before Init so that an offer caused by Init is not missed. The fixture's list
        // collects from each manager a test starts.
        rewards->RewardReceived = [this](const UserReward& reward) { offered.push_back(reward.Id); };
        rewards->Init();
        return rewards;
    }
    void AnswerUnconsumed(std::string items) {
        connected.Server.SetDefault(ServerPaths::Api(Unconsumed), {200, R"({"items":)" + items + "}"});
    }
    // Lets the given number of acknowledgements finish.
    bool PumpUntilAcknowledged(int calls) {
        // The number is the total since the test began, not a count of further calls, so 0 holds
        // at once.
        return connected.PumpUntil([&] { return connected.Finished(Consume) == calls; });
    }

    ConnectedGameServer connected;
    std::vector<int64_t> offered;
};

// Id 3 is stored as granted while the server still lists it with status 0, so it is acknowledged
// instead of offered.
TEST_F(RewardsManagerTest, AHandshakeOffersOnlyNewRewardsNotGrantedYetAndAcknowledgesTheGrantedOnes) {
    PlayerPrefsEx::SetObject(RewardsManager::ConsumedIdsPrefsKey, std::vector<int64_t>{3});
    AnswerUnconsumed(R"([{"user_reward_id":1,"status":0,"reward":{"id":5,"reward_type":"coins","quantity":100}},
                         {"user_reward_id":2,"status":1},
                         {"User_Reward_Id":3,"Status":0}])");
    connected.Server.SetDefault(ServerPaths::Api(Consume), {200, "{}"});

    const auto rewards = StartRewards();
    ASSERT_TRUE(PumpUntilAcknowledged(1));

    EXPECT_EQ(offered, std::vector<int64_t>{1}) << "status 1 is consumed; 3 waits to be acknowledged";
    EXPECT_EQ(connected.Server.Requests(ServerPaths::Api(Consume))[0].body,
              std::string(R"({"token":")") + ConnectedGameServer::Token + R"(","user_reward_ids":[3]})");
    EXPECT_EQ(StoredIds(), std::vector<int64_t>{});
}

// Id 7 waits in the store in both rows, but an empty list triggers no call. The expected numbers
// are running totals, which works because the row with 0 comes first.
TEST_F(RewardsManagerTest, OnlyAnAnswerWithItemsRunsTheAcknowledgement) {
    struct Case {
        const char* Name;
        const char* Items;
        int Acknowledgements;
    };
    const Case cases[] = {
        {"no items", "[]", 0},
        {"only consumed items", R"([{"user_reward_id":9,"status":1}])", 1},
    };
    for (const Case& c : cases) {
        PlayerPrefsEx::SetObject(RewardsManager::ConsumedIdsPrefsKey, std::vector<int64_t>{7});
        AnswerUnconsumed(c.Items);
        const int fetchesBefore = connected.Finished(Unconsumed);

        const auto rewards = StartRewards();
        ASSERT_TRUE(connected.PumpUntil([&] { return connected.Finished(Unconsumed) == fetchesBefore + 1; })) << c.Name;

        EXPECT_EQ(connected.Started(Consume), c.Acknowledgements) << c.Name;
        ASSERT_TRUE(PumpUntilAcknowledged(c.Acknowledgements)) << c.Name;
    }
}

TEST_F(RewardsManagerTest, FailedAcknowledgementsWaitTenSecondsMoreEachTimeUpToThreeMinutes) {
    // The wait after failure n is 10 * n seconds, capped at 180: failure 3 waits 30 s, failure 18
    // reaches 180 s and failure 19 stays there. The queued errors are used up first, then the
    // default 200 lets call 20 succeed.
    const std::vector<int> waits = {10,  20,  30,  40,  50,  60,  70,  80,  90, 100,
                                    110, 120, 130, 140, 150, 160, 170, 180, 180};
    for (size_t failure = 0; failure < waits.size(); ++failure)
        connected.Server.Enqueue(ServerPaths::Api(Consume), {500, "{}"});
    connected.Server.SetDefault(ServerPaths::Api(Consume), {200, "{}"});
    const auto rewards = StartRewards();
    ASSERT_TRUE(connected.Handshake());

    rewards->ConsumeRewards(std::vector<int64_t>{4});
    for (size_t failure = 0; failure < waits.size(); ++failure) {
        const int calls = static_cast<int>(failure) + 1;
        ASSERT_TRUE(PumpUntilAcknowledged(calls)) << calls;
        // Stops one millisecond short of the wait, 9999 ms for the first failure, to show that the
        // next attempt does not start early.
        Engine::Clock::Advance(std::chrono::milliseconds(waits[failure] * 1000 - 1));
        Engine::MainThread::Pump();
        EXPECT_EQ(connected.Started(Consume), calls) << "still waiting after failure " << calls;
        Engine::Clock::Advance(std::chrono::milliseconds(1));
        Engine::MainThread::Pump();
        EXPECT_EQ(connected.Started(Consume), calls + 1) << "the next attempt after " << waits[failure] << " s";
    }
    ASSERT_TRUE(PumpUntilAcknowledged(static_cast<int>(waits.size()) + 1));
    EXPECT_EQ(StoredIds(), std::vector<int64_t>{});
}

// Call 1 sends {4} and fails; call 2 sends {4} again and is held while 5 and 6 are granted. Its
// success removes only 4, and call 3 sends {5, 6} without the clock moving. That call fails and
// call 4 follows after 10 s; had the wait kept growing, it would be 20 s.
TEST_F(RewardsManagerTest, IdsGrantedDuringACallGoWithTheNextPassWhichWaitsTenSecondsAfterASuccess) {
    connected.Server.Enqueue(ServerPaths::Api(Consume), {500, "{}"});
    connected.Server.Enqueue(ServerPaths::Api(Consume), {200, "{}"});
    connected.Server.Enqueue(ServerPaths::Api(Consume), {500, "{}"});
    connected.Server.SetDefault(ServerPaths::Api(Consume), {200, "{}"});
    const auto rewards = StartRewards();
    ASSERT_TRUE(connected.Handshake());

    rewards->ConsumeRewards(std::vector<int64_t>{4});
    ASSERT_TRUE(PumpUntilAcknowledged(1));
    connected.Server.Hold(ServerPaths::Api(Consume));
    Engine::Clock::Advance(std::chrono::seconds(10));
    // Once the server has received the call, its body is fixed, so ids granted from here on cannot
    // be part of it.
    ASSERT_TRUE(connected.PumpUntil([&] { return connected.Received(Consume) == 2; }));
    rewards->ConsumeRewards(std::vector<int64_t>{5, 6});
    EXPECT_EQ(connected.Started(Consume), 2) << "the running loop sends them";
    connected.Server.Release(ServerPaths::Api(Consume));
    ASSERT_TRUE(PumpUntilAcknowledged(3));
    EXPECT_EQ(StoredIds(), (std::vector<int64_t>{5, 6})) << "only the sent id is acknowledged";

    Engine::Clock::Advance(std::chrono::milliseconds(9999));
    Engine::MainThread::Pump();
    EXPECT_EQ(connected.Started(Consume), 3) << "the success set the wait back to ten seconds";
    Engine::Clock::Advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(PumpUntilAcknowledged(4));

    EXPECT_EQ(SentIds(connected), (std::vector<std::vector<int64_t>>{{4}, {4}, {5, 6}, {5, 6}}));
    EXPECT_EQ(StoredIds(), std::vector<int64_t>{});
}

// The first manager is destroyed before its retry, so only the stored list carries id 4 over to
// the second. The total of 2 acknowledgements includes the first manager's failed call.
TEST_F(RewardsManagerTest, GrantedIdsSurviveARestartAndAreNotOfferedAgain) {
    connected.Server.Enqueue(ServerPaths::Api(Consume), {500, "{}"});
    connected.Server.SetDefault(ServerPaths::Api(Consume), {200, "{}"});
    {
        const auto rewards = StartRewards();
        ASSERT_TRUE(connected.Handshake());
        UserReward granted;
        granted.Id = 4;
        rewards->ConsumeRewards(granted);
        ASSERT_TRUE(PumpUntilAcknowledged(1));
    }
    Engine::PlayerPrefs::Reload(); // what reached the disk
    EXPECT_EQ(StoredIds(), std::vector<int64_t>{4});
    AnswerUnconsumed(R"([{"user_reward_id":4,"status":0}])");

    const auto restarted = StartRewards();
    ASSERT_TRUE(PumpUntilAcknowledged(2));

    EXPECT_EQ(offered, std::vector<int64_t>{}) << "the server still lists the reward the game granted";
    EXPECT_EQ(SentIds(connected), (std::vector<std::vector<int64_t>>{{4}, {4}}));
    EXPECT_EQ(StoredIds(), std::vector<int64_t>{});
}

} // namespace
} // namespace Velmora
