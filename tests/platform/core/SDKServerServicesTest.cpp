/*
 * Starts the SDK against a fake HTTP server and follows one handshake answer into two other
 * services. The answer carries saved progress from another installation, which raises a cloud save
 * conflict, and the reward inbox then offers the reward the server lists as unconsumed.
 */
#include <gtest/gtest.h>

#include "FakeGameServer.h"
#include "LoopbackServer.h"

#include <cstdint>
#include <vector>

#include "engine/Scene.h"
#include "host/DesktopPlugins.h"
#include "platform/core/SDK.h"
#include "platform/native/IDFAHelper.h"

namespace Velmora {
namespace {

class SDKServerServicesTest : public testing::Test {
protected:
    void SetUp() override {
        Host::RegisterDesktopPlugins();
        SDK::SetRewards(nullptr); // the plain one, not one an earlier test installed
    }
    void TearDown() override {
        // The handler captures a local vector of the test by reference and would write to a dead
        // object if a later reward reached it.
        SDK::Rewards().RewardReceived = nullptr; // the reward inbox outlives the cleanup
        SDK::UnitTestCleanup();
        SDK::SetPushNotifications(nullptr);
        IDFAHelper::UnitTestCleanup();
    }

    Engine::Scene scene;
    FakeGameServer server;
};

TEST_F(SDKServerServicesTest, TheHandshakeReachesTheCloudSaveAndTheRewardInbox) {
    server.SetDefault("/api/v4/install_init",
                      {200, R"({"token":"t","progress":{"version":5,"install_id":"another-install"}})"});
    server.SetDefault("/api/v4/rewards/unconsumed", {200, R"({"items":[{"user_reward_id":8,"status":0}]})"});
    int conflicts = 0;
    // The subscription is kept in a variable so that the handler stays attached for the length of
    // the test.
    const Engine::Subscription listening =
        SDK::CloudSave().CloudSaveConflict.Add([&](CloudSaveProgress, CloudSaveProgress) { ++conflicts; });
    std::vector<int64_t> offered;
    SDK::Rewards().RewardReceived = [&](const UserReward& reward) { offered.push_back(reward.Id); };
    GameServerConfig config;
    config.appId = "solitaire";
    config.stagingEnvironment.ServerUrl = server.BaseUrl();

    SDK::Init(config);
    // The answers come over a real connection, so the test pumps until the reward appears and does
    // not rely on a fixed number of passes.
    ASSERT_TRUE(LoopbackServer::PumpUntil([&] { return !offered.empty(); }));

    EXPECT_EQ(conflicts, 1);
    EXPECT_EQ(offered, std::vector<int64_t>{8});
}

} // namespace
} // namespace Velmora
