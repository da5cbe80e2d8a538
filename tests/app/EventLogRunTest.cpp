#include <gtest/gtest.h>

#include "AppRun.h"
#include "FakeGameServer.h"
#include "GameProcess.h"
#include "ServerRunScripts.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameScreen.h"
#include "app/common/BottomControlPanel.h"
#include "platform/analytics/StatFileRecord.h"
#include "platform/analytics/VelmoraAnalyticsTracker.h"
#include "platform/storage/BinaryQueue.h"

// The game logs a scripted game's events to its own event log and uploads them to a game server on loopback,
// named by "GameServerConfig.json" in its data folder: the executable, and the game in this process.
namespace {

constexpr const char* EventsPath = "/api/v4/events/log";

// The game: the start-up settles, the stock is dealt from a few times, then the script waits past the event
// log's batching delay, so that the last events go before the quit.
std::string ScriptedGame() { return StockTapsScript(4) + "wait 40s\nquit\n"; }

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

// A server that registers the installation and takes every batch of events.
void ServeEvents(FakeGameServer& server) {
    server.SetDefault("/api/v4/install_init", {200, R"({"token":"token-1","settings":{}})"});
    server.SetDefault("/api/v4/init", {200, R"({"settings":{}})"});
    server.SetDefault(EventsPath, {200, "{}"});
}

// Id to name of the events the server took, each id expected once.
std::map<int32_t, std::string> Delivered(const FakeGameServer& server) {
    std::map<int32_t, std::string> delivered;
    for (const FakeGameServer::Received& request : server.Requests(EventsPath)) {
        EXPECT_EQ(request.method, "POST");
        const nlohmann::ordered_json body = request.Json();
        EXPECT_TRUE(body.is_object()) << request.body;
        if (!body.is_object())
            continue;
        EXPECT_EQ(body.at("token"), "token-1");
        for (const auto& event : body.at("events")) {
            const auto id = event.at("id").get<int32_t>();
            if (id == 0)
                continue; // the log's own reports
            EXPECT_TRUE(delivered.emplace(id, event.at("name").get<std::string>()).second) << "sent twice: " << id;
        }
    }
    return delivered;
}

// The first run queued the events numbered from 1 without a gap; the second run delivered each of them and
// some of its own, and what it still holds went nowhere.
void ExpectQueuedThenDeliveredOnce(const std::map<int32_t, std::string>& offline,
                                   const std::map<int32_t, std::string>& delivered,
                                   const std::map<int32_t, std::string>& left) {
    ASSERT_FALSE(offline.empty());
    EXPECT_EQ(offline.begin()->first, 1);
    EXPECT_EQ(offline.rbegin()->first, static_cast<int32_t>(offline.size())) << "ids without a gap";
    for (const auto& [id, name] : offline)
        EXPECT_EQ(delivered.count(id) ? delivered.at(id) : "", name) << "the first run's event " << id;
    ASSERT_FALSE(delivered.empty());
    EXPECT_GT(delivered.rbegin()->first, offline.rbegin()->first) << "the second run's own events went too";
    for (int32_t id = 1; id <= delivered.rbegin()->first; ++id)
        EXPECT_TRUE(delivered.count(id) > 0 || left.count(id) > 0) << "lost: " << id;
    for (const auto& [id, name] : left)
        EXPECT_EQ(delivered.count(id), 0u) << "delivered but still queued: " << id << " " << name;
}

std::vector<std::string> Names(const std::map<int32_t, std::string>& events) {
    std::vector<std::string> names;
    for (const auto& [id, name] : events)
        names.push_back(name);
    return names;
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
    const std::vector<std::string> offlineNames = Names(offline);
    for (const char* name : {"App_First_Open", "NewGame_All"})
        EXPECT_NE(std::find(offlineNames.begin(), offlineNames.end(), name), offlineNames.end()) << name;

    FakeGameServer server;
    ServeEvents(server);
    PointAt(folder, server.BaseUrl());
    ASSERT_EQ(RunGame(folder, game, AppRun::Width, AppRun::Height), 0);
    ExpectQueuedThenDeliveredOnce(offline, Delivered(server), Queued(folder));
}

// The game played in this process to its win: moves from the stock, a hint and an undo from the buttons, then the
// win, and a wait past the event log's batching delay.
void PlayToTheWin(AppRun& run) {
    run.Run("wait 3s\n");
    for (int deal = 0; deal < 10; ++deal) {
        run.App().session->game->DealCardsFromWasteStack();
        run.Run("wait 2\n");
    }
    BottomControlPanel& buttons =
        *dynamic_cast<GameScreen&>(*run.App().Navigation->Stack().front()).bottomPanelPortrait;
    buttons.hintButton->OnClick.Raise();
    run.Run("wait 2s\n");
    buttons.undoButton->OnClick.Raise();
    run.Run("wait 2s\n");
    run.App().session->game->TriggerGameWon();
    run.Run("wait 40s\n");
}

TEST(EventLogRunTest, AWonGamesEventsWaitQueuedWhileTheServerIsDownThenEachGoesOnce) {
    const fs::path folder = Engine::Application::PersistentDataPath();
    {
        FakeGameServer gone;
        PointAt(folder, gone.BaseUrl());
    }
    {
        AppRun run{AppRun::WithTheGamesTrackers{}};
        PlayToTheWin(run);
    }
    const std::map<int32_t, std::string> offline = Queued(folder);
    // Its start, its first and tenth move, the buttons, the win and the first win's counters, each once.
    std::vector<std::string> played = Names(offline);
    for (const char* name : {"NewGame_All", "Card_played_1", "Card_played_10", "Hint_Click", "Undo_Click", "Won",
                             "GameComplete_1", "GameComplete_1_1day"})
        EXPECT_EQ(std::count(played.begin(), played.end(), name), 1) << name;

    FakeGameServer server;
    ServeEvents(server);
    PointAt(folder, server.BaseUrl());
    {
        AppRun run{AppRun::WithTheGamesTrackers{}};
        run.Run("wait 3s\nwait 40s\n");
    }
    ExpectQueuedThenDeliveredOnce(offline, Delivered(server), Queued(folder));
}

} // namespace
