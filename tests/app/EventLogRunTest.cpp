#include <gtest/gtest.h>

#include "AppRun.h"
#include "FakeGameServer.h"
#include "GameProcess.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Camera.h"
#include "engine/WorldTransform.h"
#include "platform/analytics/StatFileRecord.h"
#include "platform/analytics/VelmoraAnalyticsTracker.h"
#include "platform/storage/BinaryQueue.h"

// The game's executable logs a scripted game's events to its own event log and uploads them to a game server on
// loopback, named by "GameServerConfig.json" in its data folder.
namespace {

constexpr const char* EventsPath = "/api/v4/events/log";

void PointAt(const fs::path& folder, const std::string& serverUrl) {
    const nlohmann::json config{{"appId", "solitaire-test"},
                                {"environment", 1},
                                {"stagingEnvironment", {{"ServerUrl", serverUrl}, {"SignatureKey", "key"}}}};
    std::ofstream(folder / "GameServerConfig.json") << config.dump();
}

// The game: the start-up settles, the stock is dealt from a few times, then the script waits past the event
// log's batching delay, so that the last events go before the quit.
std::string ScriptedGame() {
    Engine::Vector2 stock;
    {
        AppRun planner;
        planner.Run("wait 3s\n");
        const Engine::Vector3 screen =
            Engine::Camera::Main()->WorldToScreenPoint(Engine::WorldPosition(*planner.App().session->WasteStack));
        stock = {screen[0], static_cast<float>(AppRun::Height) - screen[1]};
    }
    std::string script = "wait 3s\n";
    for (int tap = 0; tap < 4; ++tap)
        script += fmt::format("tap {} {}\nwait 1s\n", stock.X, stock.Y);
    return script + "wait 40s\nquit\n";
}

// Id to name of the events still in the folder's queue file.
std::map<int32_t, std::string> Queued(const fs::path& folder) {
    Velmora::BinaryQueue queue(true, (folder / std::string(Velmora::VelmoraAnalyticsTracker::QueueFileName)).string());
    queue.Initialize();
    std::map<int32_t, std::string> events;
    queue.ForEach([&](Velmora::BinaryReader& reader) {
        const Velmora::Stat stat = Velmora::StatFileRecord::Decode(reader);
        events[stat.Id] = stat.Name.value_or("");
    });
    return events;
}

TEST(EventLogRunTest, AScriptedGamesEventsWaitQueuedWhileTheServerIsDownThenEachGoesOnce) {
    const std::string game = ScriptedGame();
    const fs::path folder = fs::path(Engine::Application::PersistentDataPath()) / "game";
    fs::create_directories(folder);
    {
        FakeGameServer gone;
        PointAt(folder, gone.BaseUrl());
    }
    ASSERT_EQ(RunGame(folder, game, AppRun::Width, AppRun::Height), 0);
    const std::map<int32_t, std::string> offline = Queued(folder);
    ASSERT_FALSE(offline.empty());
    EXPECT_EQ(offline.begin()->first, 1);
    EXPECT_EQ(offline.rbegin()->first, static_cast<int32_t>(offline.size())) << "ids without a gap";
    std::vector<std::string> offlineNames;
    for (const auto& [id, name] : offline)
        offlineNames.push_back(name);
    for (const char* name : {"App_First_Open", "NewGame_All"})
        EXPECT_NE(std::find(offlineNames.begin(), offlineNames.end(), name), offlineNames.end()) << name;

    FakeGameServer server;
    server.SetDefault("/api/v4/install_init", {200, R"({"token":"token-1","settings":{}})"});
    server.SetDefault("/api/v4/init", {200, R"({"settings":{}})"});
    server.SetDefault(EventsPath, {200, "{}"});
    PointAt(folder, server.BaseUrl());
    ASSERT_EQ(RunGame(folder, game, AppRun::Width, AppRun::Height), 0);

    std::map<int32_t, std::string> delivered;
    for (const FakeGameServer::Received& request : server.Requests(EventsPath)) {
        EXPECT_EQ(request.method, "POST");
        const nlohmann::ordered_json body = request.Json();
        ASSERT_TRUE(body.is_object()) << request.body;
        EXPECT_EQ(body.at("token"), "token-1");
        for (const auto& event : body.at("events")) {
            const auto id = event.at("id").get<int32_t>();
            if (id == 0)
                continue; // the log's own reports
            EXPECT_TRUE(delivered.emplace(id, event.at("name").get<std::string>()).second) << "sent twice: " << id;
        }
    }
    for (const auto& [id, name] : offline)
        EXPECT_EQ(delivered[id], name) << "the first run's event " << id;
    const std::map<int32_t, std::string> left = Queued(folder);
    ASSERT_FALSE(delivered.empty());
    EXPECT_GT(delivered.rbegin()->first, offline.rbegin()->first) << "the second run's own events went too";
    for (int32_t id = 1; id <= delivered.rbegin()->first; ++id)
        EXPECT_TRUE(delivered.count(id) > 0 || left.count(id) > 0) << "lost: " << id;
    for (const auto& [id, name] : left)
        EXPECT_EQ(delivered.count(id), 0u) << "delivered but still queued: " << id << " " << name;
}

} // namespace
