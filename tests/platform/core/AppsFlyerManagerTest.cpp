/*
 * Runs an AppsFlyerManager against a desktop SDK object that records the calls and events it
 * receives and can deliver callbacks on demand. Init makes the SDK calls and connects the
 * advertising id, push token and callback paths, so tests of those paths call it first, while
 * sending events and ad revenue works without it. Revenue state is kept in PlayerPrefs, which the
 * table tests clear between cases. Several tests destroy the manager and then trigger the same
 * paths, to check that nothing reaches it afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../../support/RecordingAnalytics.h"
#include "../../support/ScopedEnv.h"
#include "engine/Clock.h"
#include "engine/JavaBridge.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "host/DesktopAppsFlyerSdk.h"
#include "platform/base/Logger.h"
#include "platform/core/AppsFlyerManager.h"
#include "platform/core/SDKCore.h"
#include "platform/native/IDFAHelper.h"
#include "platform/native/PushTokenUtils.h"
#include "platform/storage/PlayerPrefsEx.h"

namespace Velmora {
namespace {

using Engine::PlayerPrefs;
using Host::DesktopAppsFlyerSdk;
using namespace std::chrono_literals;

// The manager is the last member because its initialiser uses sdk, which must be built first. It
// is also destroyed first, ahead of the members its callbacks touch.
class AppsFlyerManagerTest : public testing::Test {
protected:
    void SetUp() override { SDKCore::InitHostObject(); }

    // The SDK services are passed as functions, not objects, so the manager can be built with the
    // fixture, before SetUp creates the host object. Two of the lambdas hold this, so a manager
    // must not outlive the fixture.
    std::unique_ptr<AppsFlyerManager> MakeManager() {
        return std::make_unique<AppsFlyerManager>(AppsFlyerManager::Services{
            .Sdk = sdk,
            .Analytics = &SDKCore::Analytics,
            .RemoteConfig = &SDKCore::RemoteConfig,
            .InstallDate = [this] { return installDate; },
            .ExternalId = [] { return std::string("player-1"); },
            .ForceReinit = [this] { ++reinits; },
            .HostObject = &SDKCore::HostObject,
        });
    }

    std::vector<std::string> SentNames() const {
        std::vector<std::string> names;
        for (const auto& e : sdk->Events)
            names.push_back(e.Name);
        return names;
    }

    Engine::Scene scene;
    // The platform's start-up routes events here; its cleanup comes before the scene goes.
    RecordingAnalytics analytics;
    // Shared with the manager, so the SDK object stays usable after manager.reset() and can still
    // deliver callbacks.
    std::shared_ptr<DesktopAppsFlyerSdk> sdk = std::make_shared<DesktopAppsFlyerSdk>();
    const Engine::Clock::UtcTime installDate = Engine::Clock::UtcNow();
    int reinits = 0;
    std::unique_ptr<AppsFlyerManager> manager = MakeManager();
};

TEST_F(AppsFlyerManagerTest, InitStartsTheSdkWithThePlayersIdAndTheConfiguredTimeout) {
    // The timeout is taken from the settings during Init, so they have to be fetched first.
    SDKCore::RemoteConfig().NewValuesFetched({{"appsflyer_att_timeout", 30}});
    manager->Init();
    // Comparing the whole list pins the order too: the user id, deep links and the authorization
    // wait come before Start.
    EXPECT_EQ(sdk->Calls,
              (std::vector<std::string>{"SetDebugLogging(false)", "SetCustomerUserId(player-1)", "Initialise(, )",
                                        "SubscribeToDeepLinks()", "WaitForTrackingAuthorization(30)", "Start()"}));
    const AppsFlyerConversionDataHelper* helper = sdk->CallbackObject.Get();
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(helper->Object().Name, "AppsFlyerConversionDataHelper");
    EXPECT_EQ(helper->Object().Parent(), SDKCore::HostObject());
}

TEST_F(AppsFlyerManagerTest, MissingConfigurationStartsNothingButEventsStillReachTheSdk) {
    const ScopedEnv emptyAssets("SOLITAIRE_ASSETS_DIR", testing::TempDir());
    Engine::LogCapture capture;
    manager->Init();
    EXPECT_EQ(capture.Count("[VMRSDK][AppsFlyer] Failed to load AppsFlyerConfig"), 1u);
    EXPECT_TRUE(sdk->Calls.empty());
    EXPECT_EQ(sdk->CallbackObject.Get(), nullptr);
    // After the failed Init the refresh sends nothing, while SendEvent below does not depend on
    // Init having succeeded.
    IDFAHelper::ForceRefreshed.Raise();
    EXPECT_TRUE(sdk->Events.empty());
    manager->SendEvent("Session_Start", {});
    EXPECT_EQ(SentNames(), std::vector<std::string>{"Session_Start"});
}

TEST_F(AppsFlyerManagerTest, AdvertisingIdRefreshSendsTheOptInEvent) {
    manager->Init();
    IDFAHelper::ForceRefreshed.Raise();
    IDFAHelper::ForceRefreshed.Raise();
    EXPECT_EQ(SentNames(), (std::vector<std::string>{"user_att_opt_in", "user_att_opt_in"}));
    EXPECT_TRUE(sdk->Events[0].Values.empty());
    manager.reset();
    // Raised once more with no manager left; the signal must not call into the destroyed object.
    IDFAHelper::ForceRefreshed.Raise();
}

// The push plugin answers at once with the token, or never when there is none.
class UninstallTokenTest : public AppsFlyerManagerTest,
                           public testing::WithParamInterface<std::optional<std::string>> {};

TEST_P(UninstallTokenTest, OnlyARealPushTokenBecomesTheUninstallToken) {
    auto plugin = std::make_shared<Engine::JavaObject>(std::string(PushTokenUtils::JavaClass));
    // The reply is sent from inside getPushToken itself, so the token can arrive while the request
    // is still being made.
    plugin->Method("getPushToken", [token = GetParam()](const Engine::JavaArgs&) {
        if (token)
            Engine::JavaBridge::SendMessage(std::string(PushTokenUtils::CallbackObjectName), "OnPushTokenReceived",
                                            *token);
        return Engine::JavaValue();
    });
    Engine::JavaBridge::RegisterClass(std::string(PushTokenUtils::JavaClass), plugin);
    manager->Init();
    // Eleven steps of 1 s, with the main thread pumped after each, give work that waits on time or
    // is queued there a chance to run before the calls are counted.
    for (int second = 0; second <= 10; ++second) {
        Engine::Clock::Advance(1s);
        Engine::MainThread::Pump();
    }
    const bool registered = GetParam() && !GetParam()->empty();
    // A missing token is searched for as an empty one, so both of these cases check that
    // UpdateUninstallToken() was not called.
    EXPECT_EQ(std::count(sdk->Calls.begin(), sdk->Calls.end(), "UpdateUninstallToken(" + GetParam().value_or("") + ")"),
              registered ? 1 : 0);
}

TEST_F(AppsFlyerManagerTest, PushTokenArrivingAfterTheManagerIsGoneIsNotRegistered) {
    auto plugin = std::make_shared<Engine::JavaObject>(std::string(PushTokenUtils::JavaClass));
    plugin->Method("getPushToken", [](const Engine::JavaArgs&) { return Engine::JavaValue(); });
    Engine::JavaBridge::RegisterClass(std::string(PushTokenUtils::JavaClass), plugin);
    manager->Init();
    manager.reset();
    Engine::JavaBridge::SendMessage(std::string(PushTokenUtils::CallbackObjectName), "OnPushTokenReceived", "late");
    for (int second = 0; second <= 10; ++second) {
        Engine::Clock::Advance(1s);
        Engine::MainThread::Pump();
    }
    EXPECT_EQ(std::count(sdk->Calls.begin(), sdk->Calls.end(), "UpdateUninstallToken(late)"), 0);
}

INSTANTIATE_TEST_SUITE_P(PushTokens, UninstallTokenTest,
                         testing::Values(std::optional<std::string>("push-123"), std::optional<std::string>(""),
                                         std::nullopt));

struct RevenueStep {
    // Measured from the install date, not from the previous step.
    std::chrono::duration<double> afterInstall;
    double revenue;
    std::vector<std::string> sent;
    // af_revenue of "client_ad_revenue", when sent.
    const char* reported;
    const char* remainder;
    const char* cumulative;
};

TEST_F(AppsFlyerManagerTest, AdRevenueIsReportedInWholeFifthsOfACentKeepingTheRest) {
    struct Case {
        const char* what;
        const char* storedCumulative;
        std::vector<RevenueStep> steps;
    };
    const std::vector<std::string> reported{"client_ad_revenue"};
    const std::vector<std::string> threshold{"CustomClientRevenueThresholdReached", "client_ad_revenue"};
    // Revenue is cut to five decimals and the rest carried: 0.0000042 reports 0.00000, then adding
    // 0.0000061 gives 0.0000103, which reports 0.00001 and keeps 0.0000003. The cumulative value
    // grows by the reported amount until it reaches 50, where the threshold event goes out once,
    // ahead of the revenue event; the later 1.5 leaves it at 50.00000. Exactly 24 h after install
    // still counts, 25 h does not.
    const std::vector<Case> cases{
        {"remainder carried",
         "0.0",
         {{1h, 0.0000042, reported, "0.00000", "0.0000042", "0.00000"},
          {2h, 0.0000061, reported, "0.00001", "0.0000003", "0.00001"}}},
        {"threshold met exactly",
         "49.99999",
         {{1h, 0.00001, threshold, "0.00001", "0", "50.00000"}, {2h, 1.5, reported, "1.50000", "0", "50.00000"}}},
        {"threshold passed by a larger revenue",
         "49.5",
         {{1h, 0.25, reported, "0.25000", "0", "49.75"}, {2h, 0.75, threshold, "0.75000", "0", "50.50"}}},
        {"last moment of the first day", "0.0", {{24h, 0.1, reported, "0.10000", "0", "0.1"}}},
        {"too late", "0.0", {{25h, 0.1, {}, nullptr, "0.0", "0.0"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One manager serves all the cases, so wiping the stored remainder, total and threshold
        // state is what separates them.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetString(AppsFlyerManager::CumulativeRevenuePrefsKey, c.storedCumulative);
        for (const RevenueStep& step : c.steps) {
            sdk->Events.clear();
            Engine::Clock::UseManual(std::chrono::time_point_cast<Engine::Clock::UtcTime::duration>(
                installDate + std::chrono::duration_cast<std::chrono::microseconds>(step.afterInstall)));
            manager->SendAdRevenue("max", "admob", "unit", "interstitial", step.revenue);
            EXPECT_EQ(SentNames(), step.sent);
            // When nothing is sent, Events is empty and back() would be undefined. After a
            // threshold event, the revenue event is the last one.
            if (step.reported) {
                EXPECT_EQ(sdk->Events.back().Values,
                          (StringPayload{{"af_currency", "USD"}, {"af_revenue", step.reported}}));
            }
            EXPECT_TRUE(PlayerPrefsEx::GetDecimal(AppsFlyerManager::RevenueReminderPrefsKey, "0.0") <=>
                            Decimal::Parse(step.remainder) ==
                        0)
                << PlayerPrefs::GetString(AppsFlyerManager::RevenueReminderPrefsKey);
            EXPECT_TRUE(manager->CumulativeRevenue() <=> Decimal::Parse(step.cumulative) == 0)
                << manager->CumulativeRevenue().ToString();
        }
    }
}

TEST_F(AppsFlyerManagerTest, RevenueTimeframeAndThresholdComeFromTheRemoteSettings) {
    SDKCore::RemoteConfig().NewValuesFetched(
        {{"appsflyer_client_ad_revenue_timeframe", 48.0}, {"appsflyer_client_ad_revenue_threshold", 0.3}});
    // 30 h is past the default 24 h timeframe but inside the 48 h set here. The total goes to 0.2,
    // then to 0.3, which meets the threshold and sends its event; the third revenue does not
    // repeat it.
    Engine::Clock::Advance(30h);
    manager->SendAdRevenue("max", "admob", "unit", "banner", 0.2);
    manager->SendAdRevenue("max", "admob", "unit", "banner", 0.1);
    manager->SendAdRevenue("max", "admob", "unit", "banner", 0.1);
    EXPECT_EQ(SentNames(), (std::vector<std::string>{"client_ad_revenue", "CustomClientRevenueThresholdReached",
                                                     "client_ad_revenue", "client_ad_revenue"}));
    EXPECT_TRUE(manager->CustomClientRevenueThresholdReached());
    // 30 h plus 19 h is 49 h, past the timeframe, so the count stays at four.
    Engine::Clock::Advance(19h);
    manager->SendAdRevenue("max", "admob", "unit", "banner", 0.1);
    EXPECT_EQ(sdk->Events.size(), 4u);
}

// One delivery and its expected effects: eventLogged means an analytics event, reinit a call of
// ForceReinit, and the last two the attribution held afterwards.
struct ConversionStep {
    const char* data;
    bool eventLogged;
    bool reinit;
    const char* mediaSource;
    const char* campaign;
};

TEST_F(AppsFlyerManagerTest, ConversionDataIsReportedOnceAndAChangedAttributionAsksForAHandshake) {
    struct Case {
        const char* what;
        std::vector<ConversionStep> steps;
    };
    // The analytics event goes out for the first readable data, while ForceReinit follows a change
    // of source or campaign. Organic and null data leave both empty, so no reinit follows, and
    // going from spring to summer asks for one without logging a second event. The repeat without
    // af_siteid is not a change.
    const std::vector<Case> cases{
        {"organic install",
         {{R"({"af_status":"Organic"})", true, false, "", ""}, {R"({"af_status":"Organic"})", false, false, "", ""}}},
        {"null values read as empty", {{R"({"media_source":null,"campaign":null})", true, false, "", ""}}},
        {"paid install, then the same again, then a new campaign",
         {{R"({"media_source":"net_a","campaign":"spring","af_siteid":"s1"})", true, true, "net_a", "spring"},
          {R"({"media_source":"net_a","campaign":"spring"})", false, false, "net_a", "spring"},
          {R"({"media_source":"net_a","campaign":"summer"})", false, true, "net_a", "summer"}}},
        {"unreadable data changes nothing", {{"not json", false, false, "", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerPrefs::DeleteAll();
        // A new manager along with cleared preferences keeps the previous case out of both memory
        // and storage.
        manager = MakeManager();
        manager->Init();
        std::vector<ObjectPayload> received;
        const Engine::Subscription subscription =
            manager->OnConversionDataReceived.Add([&](const ObjectPayload& data) { received.push_back(data); });
        for (const ConversionStep& step : c.steps) {
            SCOPED_TRACE(step.data);
            analytics.Clear();
            reinits = 0;
            sdk->DeliverConversionData(step.data);
            EXPECT_EQ(analytics.Names().size(), step.eventLogged ? 1u : 0u);
            EXPECT_EQ(reinits, step.reinit ? 1 : 0);
            EXPECT_EQ(manager->MediaSource(), step.mediaSource);
            EXPECT_EQ(manager->Campaign(), step.campaign);
        }
        // Readable data is passed to listeners at each delivery, repeats included; the unreadable
        // case passes nothing.
        EXPECT_EQ(received.size(), std::string(c.steps[0].data) == "not json" ? 0u : c.steps.size());
    }
}

TEST_F(AppsFlyerManagerTest, FirstConversionEventCarriesSourceCampaignAndSite) {
    manager->Init();
    // The level is set to Info for the attribution message to be captured, and the old one is put
    // back at the end.
    const LogLevel level = Logger::LogLevel();
    Logger::SetLogLevel(LogLevel::Info);
    Engine::LogCapture capture;
    sdk->DeliverConversionData(R"({"media_source":"net_a","campaign":"spring","af_siteid":"s1"})");
    ASSERT_EQ(analytics.Names(), std::vector<std::string>{"AF_Conversion_Data"});
    // The payload uses its own keys: media_source becomes source and af_siteid becomes site_id.
    EXPECT_EQ(*analytics.Events()[0].PayloadObject,
              (ObjectPayload{{"source", "net_a"}, {"campaign", "spring"}, {"site_id", "s1"}}));
    EXPECT_TRUE(manager->IsConversionDataEventSent());
    EXPECT_EQ(capture.Count(R"([VMRSDK][AppsFlyer] Attribution data changed "" -> "net_a", "" -> "spring")"), 1u);
    Logger::SetLogLevel(level);
}

TEST_F(AppsFlyerManagerTest, OnlyAFoundDeepLinkIsPassedOnWithItsError) {
    manager->Init();
    std::vector<ObjectPayload> links;
    std::vector<ObjectPayload> opens;
    const Engine::Subscription linked =
        manager->OnDeepLinkActivated.Add([&](const ObjectPayload& link) { links.push_back(link); });
    const Engine::Subscription opened =
        manager->OnAppOpenAttribution.Add([&](const ObjectPayload& data) { opens.push_back(data); });
    // The status decides, not the payload: a NotFound link with data is held back, while a Found
    // link without data is passed on with just its error.
    sdk->DeliverDeepLink({AppsFlyerDeepLinkStatus::NotFound, "NONE", ObjectPayload{{"deep_link_value", "x"}}});
    sdk->DeliverDeepLink({AppsFlyerDeepLinkStatus::Error, "TIMEOUT", std::nullopt});
    sdk->DeliverDeepLink({AppsFlyerDeepLinkStatus::Found, "NONE", ObjectPayload{{"deep_link_value", "daily"}}});
    sdk->DeliverDeepLink({AppsFlyerDeepLinkStatus::Found, "NONE", std::nullopt});
    EXPECT_EQ(links,
              (std::vector<ObjectPayload>{{{"deep_link_value", "daily"}, {"error", "NONE"}}, {{"error", "NONE"}}}));
    sdk->DeliverAppOpenAttribution(R"({"link":"https://example.test"})");
    EXPECT_EQ(opens, (std::vector<ObjectPayload>{{{"link", "https://example.test"}}}));
}

TEST_F(AppsFlyerManagerTest, CallbacksAfterTheManagerIsGoneReachNothing) {
    manager->Init();
    manager.reset();
    // The fixture still owns sdk, so the delivery itself runs; it must find no manager to report
    // to.
    sdk->DeliverConversionData(R"({"media_source":"net_a"})");
    EXPECT_TRUE(analytics.Names().empty());
    EXPECT_EQ(reinits, 0);
}

} // namespace
} // namespace Velmora
