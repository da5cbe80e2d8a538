/*
 * Checks how two trackers turn a logged Event into calls on their outside services: the Firebase
 * one sends an adapted name when its SDK is available, the AppsFlyer one forwards only names on a
 * remote allow list. DesktopFirebaseSdk and RecordingManager keep what they are handed, and the
 * tests read the results from there. The Firebase tracker also has static calls that work on
 * shared state, so a test that runs its Init must end with UnitTestCleanup. The last two tests
 * start both trackers through the Analytics facade.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "host/DesktopFirebaseSdk.h"
#include "platform/analytics/Analytics.h"
#include "platform/analytics/AppsFlyerAnalyticsTracker.h"
#include "platform/analytics/FirebaseAnalyticsTracker.h"

namespace Velmora {
namespace {

using Host::DesktopFirebaseSdk;

std::vector<std::string> Names(const std::vector<DesktopFirebaseSdk::LoggedEvent>& events) {
    std::vector<std::string> names;
    for (const auto& e : events)
        names.push_back(e.Name);
    return names;
}

// Argument, screen and payload are filled so that the tests can show they are left out: Firebase
// must get no parameters and the manager no values.
Event Named(const std::string& name) {
    Event e;
    e.Name = name;
    e.ArgumentType = "stage";
    e.ScreenName = "Game_Screen";
    e.PayloadString = std::make_shared<const StringPayload>(StringPayload{{"k", "v"}});
    return e;
}

class FirebaseTrackerTest : public testing::Test {
protected:
    // SendAdRevenue and IsFirebaseAvailable are static, so without this an initialised SDK would
    // carry over into a test such as EventsBeforeInitAreDropped.
    void TearDown() override { FirebaseAnalyticsTracker::UnitTestCleanup(); }

    // Must be declared before tracker: members are initialised in this order, and the tracker's
    // initialiser uses the pointer.
    std::shared_ptr<DesktopFirebaseSdk> sdk = std::make_shared<DesktopFirebaseSdk>();
    FirebaseAnalyticsTracker tracker{sdk};
};

TEST_F(FirebaseTrackerTest, NamesAreAdaptedAndSentAlone) {
    tracker.Init();
    struct Case {
        std::string name;
        std::string sent;
    };
    // Brackets, spaces and hyphens each become one underscore, and at most 40 characters are kept.
    // The Interstitial name is exactly 40 long and passes whole; the last name is cut after the A
    // of Again.
    for (const Case& c : {
             Case{"[Ad] Close-Now", "_Ad__Close_Now"},
             Case{"Session_Start", "Session_Start"},
             Case{std::string(50, 'x'), std::string(40, 'x')},
             Case{"Ad_Call_Fail_NotInitialized_Interstitial", "Ad_Call_Fail_NotInitialized_Interstitial"},
             Case{"PushNotification Permission-Authorized Again", "PushNotification_Permission_Authorized_A"},
         }) {
        SCOPED_TRACE(c.name);
        tracker.LogEvent(Named(c.name));
        EXPECT_EQ(sdk->Events.back().Name, c.sent);
        EXPECT_TRUE(sdk->Events.back().Parameters.empty());
    }
}

TEST_F(FirebaseTrackerTest, AvailableSdkHasCollectionSwitchedOnAndTakesUserProperties) {
    tracker.Init();
    EXPECT_EQ(sdk->DependencyChecks, 1);
    EXPECT_EQ(sdk->CollectionSwitches, std::vector<bool>{true});
    EXPECT_TRUE(FirebaseAnalyticsTracker::IsFirebaseAvailable());
    tracker.SetUserProperty("language", "de");
    tracker.SetUserProperty("segment", std::nullopt);
    // The missing segment value must arrive as nullopt, not as empty text. The outer parentheses
    // keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(sdk->UserProperties,
              (std::vector<std::pair<std::string, OptionalText>>{{"language", "de"}, {"segment", std::nullopt}}));
}

TEST_F(FirebaseTrackerTest, UnavailableSdkDropsEverythingSilently) {
    // Has to be set before Init, which makes the dependency check.
    sdk->DependencyCheckAnswer = FirebaseSdk::DependencyStatus::Unavailable;
    Engine::LogCapture capture;
    tracker.Init();
    tracker.LogEvent(Named("Session_Start"));
    tracker.SetUserProperty("language", "de");
    FirebaseAnalyticsTracker::SendAdRevenue("max", "admob", "unit", "banner", 0.5);
    EXPECT_FALSE(FirebaseAnalyticsTracker::IsFirebaseAvailable());
    EXPECT_TRUE(sdk->CollectionSwitches.empty());
    EXPECT_TRUE(sdk->Events.empty());
    EXPECT_TRUE(sdk->UserProperties.empty());
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(FirebaseTrackerTest, EventsBeforeInitAreDropped) {
    tracker.LogEvent(Named("Session_Start"));
    FirebaseAnalyticsTracker::SendAdRevenue("max", "admob", "unit", "banner", 0.5);
    EXPECT_TRUE(sdk->Events.empty());
}

TEST_F(FirebaseTrackerTest, AdRevenueIsSixEventsWithTheSameParameters) {
    tracker.Init();
    FirebaseAnalyticsTracker::SendAdRevenue("max", "admob", "main_banner", "banner", 0.0123);
    // One call gives six events, in this order. The loop below checks that they carry the same
    // parameters in the same order, with the value as a number.
    EXPECT_EQ(Names(sdk->Events),
              (std::vector<std::string>{"client_ad_revenue", "client_ad_revenue_2", "client_ad_revenue_3",
                                        "client_ad_revenue_4", "client_ad_revenue_5", "ad_impression"}));
    const std::vector<FirebaseParameter> expected{{"ad_platform", std::string("max")},
                                                  {"ad_source", std::string("admob")},
                                                  {"ad_unit_name", std::string("main_banner")},
                                                  {"ad_format", std::string("banner")},
                                                  {"value", 0.0123},
                                                  {"currency", std::string("USD")}};
    for (const auto& e : sdk->Events)
        EXPECT_EQ(e.Parameters, expected) << e.Name;
}

// Records what the attribution tracker hands the manager.
class RecordingManager : public IAppsFlyerManager {
public:
    void Init() override { ++Inits; }
    void SendEvent(const std::string& name, const StringPayload& values) override {
        Sent.push_back(name);
        EXPECT_TRUE(values.empty());
    }

    int Inits = 0;
    std::vector<std::string> Sent;
};

// An absent setting and an empty list differ: nullopt lets the tracker go on to the text setting,
// an empty list does not.
struct RemoteValues {
    std::optional<std::vector<std::string>> allowList;
    std::optional<std::string> whitelist;
};

class AppsFlyerTrackerTest : public testing::Test {
protected:
    // The names the service received for the events logged under the given remote settings.
    std::vector<std::string> Forwarded(const RemoteValues& remote, const std::vector<std::string>& events) {
        // The manager is created first because the tracker's service function refers to it, so it
        // has to outlive the tracker. Each setting function answers only to its own key, so a
        // lookup under another name finds nothing.
        RecordingManager manager;
        AppsFlyerAnalyticsTracker tracker(
            [&]() -> IAppsFlyerManager& { return manager; },
            {[&](std::string_view key) { return key == "appsflyer_event_allowlist" ? remote.allowList : std::nullopt; },
             [&](std::string_view key) {
                 return key == "appsflyer_event_whitelist" ? remote.whitelist : std::nullopt;
             }});
        tracker.Init();
        EXPECT_EQ(manager.Inits, 1);
        for (const std::string& name : events)
            tracker.LogEvent(Named(name));
        return manager.Sent;
    }
};

TEST_F(AppsFlyerTrackerTest, OnlyAllowListedEventsAreForwarded) {
    using Names = std::vector<std::string>;
    struct Case {
        const char* what;
        RemoteValues remote;
        Names events;
        Names forwarded;
    };
    const Names events{"Session_Start", "Session_End", "Game_Won"};
    // A name is lowercased for the lookup but forwarded with its capitals, while the entries are
    // compared as they stand. So " game_won" with its space and "Session_Start" match nothing. In
    // the last case the text splits into "", "session_end" and "", and "___" is adapted to an
    // empty name, which the empty entry lets through.
    for (const Case& c : {
             Case{"text list", {std::nullopt, "session_start,game_won"}, events, {"Session_Start", "Game_Won"}},
             Case{"array first", {Names{"session_end"}, "session_start"}, events, {"Session_End"}},
             Case{"present empty array", {Names{}, "session_start"}, events, {}},
             Case{"entries untrimmed", {std::nullopt, "session_start, game_won"}, events, {"Session_Start"}},
             Case{"capital entry never matches", {Names{"Session_Start"}, std::nullopt}, events, {}},
             Case{"empty text", {std::nullopt, ""}, events, {}},
             Case{"nothing configured", {}, events, {}},
             Case{"empty entry kept", {std::nullopt, ",session_end,"}, {"Session_End", "___"}, {"Session_End", ""}},
         }) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Forwarded(c.remote, c.events), c.forwarded);
    }
}

TEST_F(AppsFlyerTrackerTest, NamesAreAdaptedBeforeTheyAreLookedUp) {
    struct Case {
        const char* name;
        const char* forwarded;
    };
    // Outer spaces and underscores are removed, each inner space becomes an underscore and the
    // apostrophe is dropped. The two spaces between Tutorial and Start therefore give two
    // underscores, and the list must hold the lowercased result.
    for (const Case& c : {
             Case{" _Level Up_", "Level_Up"},
             Case{"Player's Choice", "Players_Choice"},
             Case{"__Tutorial  Start __", "Tutorial__Start"},
             Case{"RateUs_Yes", "RateUs_Yes"},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Forwarded({std::nullopt, "level_up,players_choice,tutorial__start,rateus_yes"}, {c.name}),
                  std::vector<std::string>{c.forwarded});
    }
}

TEST(DefaultTrackersTest, TrackerWithoutItsServiceIsLeftOutAndTheOthersStillReceive) {
    auto sdk = std::make_shared<DesktopFirebaseSdk>();
    Analytics analytics;
    // Only Firebase is set. The AppsFlyer service stays empty, so that tracker fails during Init,
    // one line is logged and the start goes on.
    analytics.Services.Firebase = sdk;
    Engine::LogCapture capture;
    analytics.Init();
    EXPECT_EQ(capture.Count("[VMRSDK][Analytics] Exception during AppsFlyerAnalyticsTracker initialization"), 1u);
    EXPECT_EQ(capture.Count("[VMRSDK][Analytics] Exception during FirebaseAnalyticsTracker initialization"), 0u);
    analytics.LogEvent("Session_Start");
    EXPECT_EQ(Names(sdk->Events), std::vector<std::string>{"Session_Start"});
    // There is no fixture here, so the static state has to be cleared by hand.
    FirebaseAnalyticsTracker::UnitTestCleanup();
}

TEST(DefaultTrackersTest, AnalyticsServiceComesBeforeTheAttributionService) {
    auto sdk = std::make_shared<DesktopFirebaseSdk>();
    RecordingManager manager;
    Analytics analytics;
    analytics.Services.Firebase = sdk;
    analytics.Services.AppsFlyer = [&]() -> IAppsFlyerManager& { return manager; };
    // Answers any key with the same text; app_update is the lowercase form of the event logged
    // below.
    analytics.Services.RemoteSettings.Text = [](std::string_view) { return std::optional<std::string>("app_update"); };
    // The attribution tracker starts its manager while the facade starts; by then the analytics service is in.
    analytics.Init();
    EXPECT_EQ(manager.Inits, 1);
    analytics.LogEvent("App_Update");
    EXPECT_EQ(Names(sdk->Events), std::vector<std::string>{"App_Update"});
    EXPECT_EQ(manager.Sent, std::vector<std::string>{"App_Update"});
    FirebaseAnalyticsTracker::UnitTestCleanup();
}

} // namespace
} // namespace Velmora
