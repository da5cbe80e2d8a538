#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ScriptedHttpClient.h"

#include "engine/Clock.h"
#include "engine/CrashReporter.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/MainThread.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/SystemInfo.h"
#include "host/DesktopAppsFlyerSdk.h"
#include "host/DesktopFirebaseSdk.h"
#include "host/DesktopPlugins.h"
#include "lib/Json.h"
#include "lib/TextForms.h"
#include "platform/analytics/AnalyticsSessionHelper.h"
#include "platform/core/DummyPushNotifications.h"
#include "platform/core/SDK.h"
#include "platform/core/SDKCore.h"
#include "platform/native/IDFAHelper.h"
#include "platform/storage/Storage.h"

namespace Velmora {
namespace {

using Steps = std::shared_ptr<std::vector<std::string>>;

// Each service writes its start into the shared list; the analytics tracker writes every event it receives.
class RecordingStats : public SDKStats {
public:
    // The list is held by shared pointer because the SDK owns the service and may destroy it in
    // cleanup, while the fixture still reads the entries.
    explicit RecordingStats(Steps steps) : steps(std::move(steps)) {}
    void Init() override {
        // The host object and the daily store's first check come before the stats.
        if (SDK::HostObject())
            steps->push_back("HostObject");
        // A stored check time is the visible trace of the daily store's first check. In a test
        // that clears the preferences first, the key can only come from the current start.
        if (Engine::PlayerPrefs::HasKey(Storage::LastTimeCheckedPrefsKey))
            steps->push_back("DailyCheck");
        steps->push_back("Stats");
        // The real start still runs, since the start count and the start-up events depend on it.
        SDKStats::Init();
    }

private:
    Steps steps;
};

class RecordingAnalytics : public Analytics {
public:
    explicit RecordingAnalytics(Steps steps) : steps(std::move(steps)) {}

protected:
    std::vector<std::unique_ptr<AnalyticsTracker>> SetupTrackerList() override {
        // Written when the list of trackers is requested, so an event recorded before this entry
        // would mean that something was logged too early.
        steps->push_back("Analytics");
        std::vector<std::unique_ptr<AnalyticsTracker>> trackers;
        trackers.push_back(std::make_unique<Tracker>(steps));
        return trackers;
    }

private:
    class Tracker : public AnalyticsTracker {
    public:
        explicit Tracker(Steps steps) : steps(std::move(steps)) {}

    protected:
        // Only the name is kept; parameters and time differ between runs and would make the lists
        // impossible to compare.
        void LogEventImplementation(const Event& e, std::optional<Engine::Clock::UtcTime>) override {
            steps->push_back("event " + e.Name);
        }

    private:
        Steps steps;
    };

    Steps steps;
};

class RecordingGameServer : public GameServer {
public:
    RecordingGameServer(Steps steps, bool fails) : steps(std::move(steps)), fails(fails) {}
    void Init(std::optional<GameServerConfig> config) override {
        // Recorded before the throw, so a failed start still shows how far the start-up came.
        steps->push_back("GameServer");
        if (fails)
            throw std::runtime_error("server start failed");
        GameServer::Init(std::move(config));
    }

private:
    Steps steps;
    bool fails;
};

// A service whose start is only written down.
template <class Service>
class RecordingStart : public Service {
public:
    // Passes any further arguments to the service's own constructor, so one template wraps the ad
    // manager, which takes none, and the reward manager, which takes two.
    template <class... ServiceArguments>
    RecordingStart(Steps steps, std::string name, ServiceArguments&&... arguments)
        : Service(std::forward<ServiceArguments>(arguments)...), steps(std::move(steps)), name(std::move(name)) {}
    // The service's own Init is left out on purpose: the entry in the list is all that happens,
    // and a wrapped reward manager sends no request.
    void Init() override { steps->push_back(name); }

private:
    Steps steps;
    std::string name;
};

class SDKInitTest : public testing::Test {
protected:
    void SetUp() override { Host::RegisterDesktopPlugins(); }
    void TearDown() override {
        SDK::UnitTestCleanup();
        // Push notifications are taken out separately from the cleanup, so that a recorder
        // installed here does not stay on for the next test.
        SDK::SetPushNotifications(nullptr);
        IDFAHelper::UnitTestCleanup();
    }

    // Must be called before SDK::Init. Every recorder shares the fixture's list, so the entries
    // appear in the order in which the services really start.
    void InstallRecordingServices(bool gameServerFails = false) {
        SDK::SetStats(std::make_unique<RecordingStats>(steps));
        SDK::SetAnalytics(std::make_unique<RecordingAnalytics>(steps));
        SDK::SetGameServer(std::make_unique<RecordingGameServer>(steps, gameServerFails));
        SDK::SetAds(std::make_unique<RecordingStart<Ads::AdManager>>(steps, "Ads"));
        // The reward manager gets functions and not objects, so it can ask for the game server at
        // the time it needs one.
        SDK::SetRewards(
            std::make_unique<RecordingStart<RewardsManager>>(steps, "Rewards", &SDK::GameServer, &SDK::RetryCooldown));
        SDK::SetPushNotifications(
            std::make_unique<RecordingStart<PushNotifications::DummyPushNotifications>>(steps, "Push"));
    }

    // Starts the platform against a staging server that answers through the returned client.
    std::shared_ptr<ScriptedHttpClient> StartWithScriptedServer() {
        // Shared between the game server and the test, which reads the sent requests and queues
        // the answers.
        auto client = std::make_shared<ScriptedHttpClient>();
        SDK::SetGameServer(std::make_unique<GameServer>(client));
        // Neither the event log nor the reward inbox calls, so every call the client answers is a handshake.
        class WithoutTrackers : public Analytics {
            std::vector<std::unique_ptr<AnalyticsTracker>> SetupTrackerList() override { return {}; }
        };
        SDK::SetAnalytics(std::make_unique<WithoutTrackers>());
        SDK::SetRewards(
            std::make_unique<RecordingStart<RewardsManager>>(steps, "Rewards", &SDK::GameServer, &SDK::RetryCooldown));
        GameServerConfig config;
        config.appId = "solitaire";
        config.stagingEnvironment.ServerUrl = "https://staging.example.com";
        // The services above are in place by now; one installed after this call would miss the
        // start.
        SDK::Init(config);
        Settle();
        // The handshake is still open at this point. The caller has to queue an answer and settle
        // again before the start-up call can end.
        return client;
    }

    // Lets the advertising id arrive and the asynchronous steps finish.
    static void Settle() {
        // One pass may finish a step whose continuation is queued for the next, so a single pump
        // would not be enough.
        for (int pass = 0; pass < 3; ++pass)
            Engine::MainThread::Pump();
    }

    Engine::Scene scene;
    Steps steps = std::make_shared<std::vector<std::string>>();
};

TEST_F(SDKInitTest, StartsEveryServiceInItsOrderAndReportsTheStart) {
    struct Case {
        const char* Name;
        // The preferences an earlier start left; none for a fresh install.
        int StoredStartCount;
        const char* StoredVersion;
        std::vector<std::string> Expected;
    };
    // The trackers are in place before the first session event of the process.
    const std::vector<std::string> services = {
        "HostObject",           "DailyCheck", "Stats", "Analytics", "event Session_Start",
        "event SessionStart_1", "GameServer", "Ads",   "Rewards",   "Push"};
    // Works on a copy, so each case gets the common service entries followed by its own reports.
    auto with = [&services](std::vector<std::string> reports) {
        std::vector<std::string> all = services;
        all.insert(all.end(), reports.begin(), reports.end());
        return all;
    };
    // The version stored for the second start raises no update event, while the older 0.9.0 does.
    // A fresh install has no version to compare and reports the first open instead.
    const Case cases[] = {
        {"fresh install", 0, nullptr, with({"event App_Start_Time_First", "event App_First_Open", "event LAT"})},
        {"second start", 1, "1.0.0", with({"event App_Start_Time"})},
        {"start after an update", 3, "0.9.0", with({"event App_Start_Time", "event App_Update"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Everything is deleted before the case's own values are written; otherwise the
        // preferences saved by the previous start would turn the next case into a returning
        // player.
        Engine::PlayerPrefs::DeleteAll();
        // A count of zero means that no key is written at all, which is how a fresh install looks.
        if (c.StoredStartCount > 0)
            Engine::PlayerPrefs::SetInt(SDKStats::AppStartCountPrefsKey, c.StoredStartCount);
        if (c.StoredVersion)
            Engine::PlayerPrefs::SetString(SDKStats::AppVersionPrefsKey, c.StoredVersion);
        // Empties the same vector and does not make a new one, because recorders keep pointers to
        // it.
        steps->clear();
        InstallRecordingServices();

        SDK::Init(std::nullopt);
        Settle();

        EXPECT_EQ(*steps, c.Expected);
        EXPECT_TRUE(SDK::Initialized());
        // Each start adds one to the stored count: 0, 1 and 3 become 1, 2 and 4.
        EXPECT_EQ(SDK::Stats().AppStartCount(), c.StoredStartCount + 1);
        // Without a cleanup inside the loop the next Init would find the SDK initialized and start
        // nothing.
        SDK::UnitTestCleanup();
    }
}

TEST_F(SDKInitTest, CrashReportsCarryTheIdsAndTheDiskFacts) {
    SDK::Init(std::nullopt);
    // The advertising id arrives asynchronously, so its key can be checked only after the queue
    // has been worked through.
    Settle();
    EXPECT_EQ(Engine::CrashReporter::CustomKey("external_id"), SDK::GameServer().ExternalId());
    EXPECT_EQ(Engine::CrashReporter::CustomKey("idfv"), Engine::SystemInfo::DeviceUniqueIdentifier());
    EXPECT_EQ(Engine::CrashReporter::CustomKey("total_disk_space"), "0.00 b");
    EXPECT_EQ(Engine::CrashReporter::CustomKey("free_disk_space"), "0.00 b");
    EXPECT_EQ(Engine::CrashReporter::CustomKey("idfa"), std::string(IDFAHelper::ZeroIDFA));
}

TEST_F(SDKInitTest, ASecondInitOnlyLogsOnce) {
    InstallRecordingServices();
    SDK::Init(std::nullopt);
    // A copy and not a reference, since the second Init would otherwise be compared with itself.
    const std::vector<std::string> first = *steps;
    // Created after the first Init, so the counts below belong to the second call alone.
    Engine::LogCapture capture;
    SDK::Init(std::nullopt);
    EXPECT_EQ(capture.Count("[VMRSDK] Already initialized"), 1u);
    // Counting by level as well shows that the message is an error and that the call logs no other
    // one.
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 1u);
    EXPECT_EQ(*steps, first) << "nothing starts twice";
}

TEST_F(SDKInitTest, AFailingStepEndsTheStartUpThereAndStaysInitialized) {
    InstallRecordingServices(/*gameServerFails=*/true);
    // The exception of a failing service passes through Init to the caller; services later in the
    // order, such as ads and push, are not reached.
    EXPECT_THROW(SDK::Init(std::nullopt), std::runtime_error);
    EXPECT_EQ(steps->back(), "GameServer");
    // The flag is not taken back on failure, which is why the second Init below returns without
    // starting anything. A fresh attempt needs a cleanup first.
    EXPECT_TRUE(SDK::Initialized());
    steps->clear();
    SDK::Init(std::nullopt);
    EXPECT_TRUE(steps->empty()) << "a later call does not retry the failed steps";
}

TEST_F(SDKInitTest, WithoutAServerConfigurationTheOtherServicesStillStart) {
    InstallRecordingServices();
    Engine::LogCapture capture;
    SDK::Init(std::nullopt);
    // A missing configuration is logged and not thrown, so the start-up goes on past the game
    // server; the push entry, last in the order, proves it.
    EXPECT_EQ(capture.Count("[VMRSDK][GameServer] Failed to initialize. Config is null"), 1u);
    EXPECT_EQ(std::count(steps->begin(), steps->end(), "Push"), 1);
}

TEST_F(SDKInitTest, TheDefaultTrackersCarryTheStartUpEventsToTheOutsideServices) {
    auto analyticsService = std::make_shared<Host::DesktopFirebaseSdk>();
    auto attributionService = std::make_shared<Host::DesktopAppsFlyerSdk>();
    SDKCore::SetFirebaseSdk(analyticsService);
    SDKCore::SetAppsFlyerSdk(attributionService);
    // Set before Init, because the start-up events are sent during it. The entry is in lower case
    // and still lets App_First_Open through, so case does not matter in the match.
    SDKCore::RemoteConfig().NewValuesFetched({{"appsflyer_event_whitelist", "app_first_open"}});
    Engine::LogCapture capture;
    SDK::Init(std::nullopt);
    Settle();
    EXPECT_EQ(capture.Count("initialization"), 0u);
    std::vector<std::string> names;
    for (const auto& e : analyticsService->Events)
        names.push_back(e.Name);
    // Firebase receives all five events in order, while the whitelist leaves AppsFlyer with one.
    EXPECT_EQ(names, (std::vector<std::string>{"Session_Start", "SessionStart_1", "App_Start_Time_First",
                                               "App_First_Open", "LAT"}));
    EXPECT_EQ(std::count(attributionService->Calls.begin(), attributionService->Calls.end(), "Start()"), 1);
    // An assertion and not an expectation, because the next line indexes the first element.
    ASSERT_EQ(attributionService->Events.size(), 1u);
    EXPECT_EQ(attributionService->Events[0].Name, "App_First_Open");
}

TEST_F(SDKInitTest, TheHandshakeCarriesTheStoredAttribution) {
    // The values have to be stored before the start, as the handshake body is put together during
    // it.
    Engine::PlayerPrefs::SetString(AppsFlyerManager::MediaSourcePrefsKey, "net_a");
    Engine::PlayerPrefs::SetString(AppsFlyerManager::CampaignPrefsKey, "spring");
    const std::shared_ptr<ScriptedHttpClient> client = StartWithScriptedServer();
    ASSERT_EQ(client->sent.size(), 1u);
    EXPECT_EQ(Lib::ParseJsonOrThrow(client->sent[0].body).at("attribution"),
              (Lib::Json{{"media_source", "net_a"}, {"campaign", "spring"}}));
    // A failed answer ends the call, so nothing is left waiting on the client.
    client->Enqueue(Velmora::RawResponse{});
    Settle();
}

TEST_F(SDKInitTest, TheGameServerSendsTheStartsFactsAndRenewsItsSessionOnResumeAndFocusAfterTwoMinutes) {
    const std::shared_ptr<ScriptedHttpClient> client = StartWithScriptedServer();
    ASSERT_EQ(client->sent.size(), 1u);
    const Lib::Json body = Lib::ParseJsonOrThrow(client->sent[0].body);
    EXPECT_EQ(body["installed_at"], Lib::FormatRoundTripDate(SDK::Stats().InstallDate()));
    EXPECT_EQ(body["session_id"], SDK::Stats().SessionCount());
    // The first call must succeed before the lifecycle events are raised, so that any further
    // request counted below is a renewal.
    client->Enqueue(ScriptedHttpClient::Ok({{"token", "t"}}));
    Settle();
    ASSERT_TRUE(SDK::GameServer().InitCallTask().IsCompletedSuccessfully());

    AppLifecycleHelper& lifecycle = *SDK::LifecycleHelper();
    // The order matters: leaving comes before returning for both kinds of event. The count of sent
    // requests goes 1, 1, 2, 3 over the four cases.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"pause", [&] { lifecycle.OnApplicationPauseEvent.Raise(true, 0); }},
        {"focus lost", [&] { lifecycle.OnApplicationFocusEvent.Raise(false); }},
        {"resume", [&] { lifecycle.OnApplicationPauseEvent.Raise(false, 121); }},
        {"focus gained", [&] { lifecycle.OnApplicationFocusEvent.Raise(true); }},
    };
    size_t expected = 1;
    for (const auto& [name, happen] : cases) {
        SCOPED_TRACE(name);
        // One second over the two-minute limit. The focus event carries no duration of its own,
        // unlike the resume event, so the time away has to show on the clock.
        Engine::Clock::Advance(std::chrono::seconds(121));
        happen();
        Engine::Clock::Advance(std::chrono::seconds(1));
        Settle();
        const bool renews = name == std::string("resume") || name == std::string("focus gained");
        expected += renews ? 1 : 0;
        ASSERT_EQ(client->sent.size(), expected);
        if (renews) {
            EXPECT_EQ(client->sent.back().path, "/api/v4/init");
            // Each renewal is answered before the next case, so no open call can hide or delay the
            // following one.
            client->Enqueue(ScriptedHttpClient::Ok({{"token", "t"}}));
            Settle();
        }
    }
}

TEST_F(SDKInitTest, TheHostObjectSurvivesASceneLoadAndCarriesTheLifecycleAndSessionHelpers) {
    SDK::Init(std::nullopt);
    // Kept as a pointer so that the last line can compare identity; an object of the same name
    // created anew after the load would not pass.
    Engine::GameObject* host = SDK::HostObject();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->Name, "VelmoraSDK");
    EXPECT_EQ(host->GetComponent<AppLifecycleHelper>(), SDK::LifecycleHelper());
    EXPECT_EQ(host->GetComponent<AnalyticsSessionHelper>(), AnalyticsSessionHelper::Instance());
    EXPECT_EQ(SDK::Stats().SessionCount(), 1);
    scene.Load([] { Engine::GameObject::Create("Game"); });
    EXPECT_EQ(scene.Find("VelmoraSDK"), host);
}

TEST_F(SDKInitTest, CrossingLocalMidnightEmptiesTheDailyStoreWithinASecond) {
    // 23:59:57.5 local time: checks at 57.5, 58.5, 59.5, then 00:00:00.5.
    Engine::Clock::UseManual(Engine::Clock::UtcTime{std::chrono::milliseconds{1767225600000 - 2500}}, 0);
    SDK::Init(std::nullopt);
    Storage::Daily().Save("count", 3);
    Storage::Lifetime().Save("count", 4);
    Engine::Loop loop(scene);
    // Two seconds reach 23:59:59.5, the last check of the old day.
    loop.RunFor(2.0);
    EXPECT_EQ(Storage::Daily().Load("count", 0), 3) << "still the same day";
    // Another 1.2 s reach 00:00:00.7, just past the check at 00:00:00.5 that notices the new day.
    loop.RunFor(1.2);
    EXPECT_EQ(Storage::Daily().Load("count", 0), 0);
    // The lifetime store was filled at the same moment and keeps its value, so the day change
    // touches the daily one alone.
    EXPECT_EQ(Storage::Lifetime().Load("count", 0), 4);
}

TEST_F(SDKInitTest, CleanupKeepsTheRewardManagerAndForgetsTheRest) {
    GameServerConfig config;
    config.appId = "solitaire";
    SDK::Init(config);
    // Addresses are compared, since only they tell a kept manager from a new one. The data
    // regulations manager is kept in the same way as the reward manager.
    RewardsManager* rewards = &SDK::Rewards();
    DataRegulationsManager* regulations = &SDK::DataRegulations();
    SDK::UnitTestCleanup();
    EXPECT_EQ(&SDK::Rewards(), rewards);
    EXPECT_EQ(&SDK::DataRegulations(), regulations);
    EXPECT_FALSE(SDK::GameServer().Config()) << "a new game server, not yet given a configuration";
    EXPECT_FALSE(SDK::Initialized());
    EXPECT_EQ(SDK::HostObject(), nullptr) << "destroyed at once";
    // The scene no longer finds the object although no frame has run since the cleanup.
    EXPECT_EQ(scene.Find("VelmoraSDK"), nullptr);
}

} // namespace
} // namespace Velmora
