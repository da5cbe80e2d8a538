/*
 * Checks how the analytics facade builds events and hands them to its trackers. Most tests use a
 * facade with three recording trackers, which are created during Init, so their list may be
 * indexed only afterwards. A logging call fills an event from its arguments and the facade's
 * current GameType and Subgame, then passes it to the trackers in list order, and the test reads
 * back what they recorded. The later tests cover the ready-made reports for startup, screens,
 * games and asset bundles.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/TaskCompletionSource.h"
#include "platform/analytics/Analytics.h"

namespace Velmora {
namespace {

// The custom time is kept beside the event because trackers receive it as a separate argument.
struct Received {
    Event E;
    Analytics::Timestamp Timestamp;
};

// Records what it is given; optionally renames events or fails its own start.
class RecordingTracker : public AnalyticsTracker {
public:
    std::vector<Received> Events;
    std::vector<std::pair<std::string, OptionalText>> Properties;
    std::string Prefix;
    bool FailInit = false;

    void Init() override {
        // The facade catches this and drops the tracker; it does not reach the caller of Init.
        if (FailInit) {
            throw std::runtime_error("no service");
        }
    }
    void SetUserProperty(const std::string& key, const OptionalText& value) override {
        Properties.emplace_back(key, value);
    }

protected:
    // With no Prefix set, names pass unchanged. The adapted name is what LogEventImplementation
    // then receives.
    std::string AdaptEventName(const std::string& eventName) override { return Prefix + eventName; }
    void LogEventImplementation(const Event& e, Analytics::Timestamp customTimestamp) override {
        Events.push_back({e, customTimestamp});
    }
};

// A type of its own, because the logged error line contains the tracker's class name; renaming
// this class breaks that check.
class FailingInitTracker : public RecordingTracker {
public:
    FailingInitTracker() { FailInit = true; }
};

// A facade with three recording trackers whose pointers the test keeps (a tracker failing Init is freed).
class TestAnalytics : public Analytics {
public:
    // Plain pointers into trackers the facade owns. With SecondFails set, entry 1 points to freed
    // memory after Init and must not be used, while entries 0 and 2 stay valid.
    std::vector<RecordingTracker*> Trackers;
    // Read when the tracker list is built, so it has to be set before Init.
    bool SecondFails = false;

protected:
    std::vector<std::unique_ptr<AnalyticsTracker>> SetupTrackerList() override {
        std::vector<std::unique_ptr<AnalyticsTracker>> list;
        list.push_back(std::make_unique<RecordingTracker>());
        list.push_back(SecondFails ? std::make_unique<FailingInitTracker>() : std::make_unique<RecordingTracker>());
        list.push_back(std::make_unique<RecordingTracker>());
        for (const auto& tracker : list) {
            // The cast holds because each tracker put in the list above is a RecordingTracker or
            // derives from it.
            Trackers.push_back(static_cast<RecordingTracker*>(tracker.get()));
        }
        return list;
    }
};

class AnalyticsTest : public testing::Test {
protected:
    TestAnalytics analytics;

    // Needs at least one recorded event, since back() on an empty vector is undefined. The
    // reference can become invalid when that tracker records another event, so the tests fetch it
    // anew for each check.
    const Received& Last(int tracker = 0) { return analytics.Trackers.at(tracker)->Events.back(); }
};

TEST_F(AnalyticsTest, EventsBeforeInitAreDropped) {
    analytics.LogEvent("Early");
    analytics.Init();
    analytics.LogEvent("Late");
    // One event and not two: the early one is neither delivered nor held back for delivery after
    // Init.
    ASSERT_EQ(analytics.Trackers[0]->Events.size(), 1u);
    EXPECT_EQ(Last().E.Name, "Late");
}

TEST_F(AnalyticsTest, AdaptedNameDoesNotReachTheNextTracker) {
    analytics.Init();
    // Only the first tracker renames. The others still see the original name, so a tracker's
    // change stays with that tracker.
    analytics.Trackers[0]->Prefix = "fb_";
    analytics.LogEvent("Ad_Check");
    EXPECT_EQ(Last(0).E.Name, "fb_Ad_Check");
    EXPECT_EQ(Last(1).E.Name, "Ad_Check");
    EXPECT_EQ(Last(2).E.Name, "Ad_Check");
}

TEST_F(AnalyticsTest, TrackerFailingInitIsLeftOutWithOneErrorLine) {
    analytics.SecondFails = true;
    // The capture has to exist before Init, which is when the error line is written.
    Engine::LogCapture capture;
    analytics.Init();
    analytics.LogEvent("Session_Start");
    // The trackers before and after the failed one both get the event, so one failure does not end
    // the setup of the rest.
    EXPECT_EQ(analytics.Trackers[0]->Events.size(), 1u);
    // The failed tracker was dropped (and freed), so it cannot receive anything.
    EXPECT_EQ(analytics.Trackers[2]->Events.size(), 1u);
    EXPECT_EQ(capture.Count("[VMRSDK][Analytics] Exception during FailingInitTracker initialization"), 1u);
}

TEST_F(AnalyticsTest, OverloadsFillTheirFieldsAndLeaveTheRestNull) {
    analytics.Init();
    analytics.GameType = "klondike";
    analytics.Subgame = "draw3";
    const Engine::Clock::UtcTime when{std::chrono::seconds{1000}};

    // The shortest form takes the game type and subgame from the facade and leaves the argument,
    // screen, payload and timestamp unset.
    analytics.LogEvent("Plain");
    EXPECT_EQ(Last().E.GameType, "klondike");
    EXPECT_EQ(Last().E.Subgame, "draw3");
    EXPECT_FALSE(Last().E.ArgumentType || Last().E.ScreenName || Last().E.PayloadObject || Last().E.PayloadString);
    EXPECT_FALSE(Last().Timestamp);

    // The payload's type picks the field: a text map goes to PayloadString and an object map to
    // PayloadObject, with the other left null.
    analytics.LogEvent("Texts", StringPayload{{"k", "v"}}, when);
    ASSERT_TRUE(Last().E.PayloadString);
    EXPECT_EQ(Last().E.PayloadString->at("k"), "v");
    EXPECT_FALSE(Last().E.PayloadObject);
    EXPECT_EQ(Last().Timestamp, when);

    analytics.LogEvent("Values", ObjectPayload{{"n", 5}});
    ASSERT_TRUE(Last().E.PayloadObject);
    EXPECT_EQ(Last().E.PayloadObject->at("n"), 5);
    EXPECT_FALSE(Last().E.PayloadString);

    analytics.LogEvent("Stage", "stage", "3");
    EXPECT_EQ(Last().E.ArgumentType, "stage");
    EXPECT_EQ(Last().E.ArgumentValue, "3");
    EXPECT_EQ(Last().E.GameType, "klondike");

    // This form has a game type parameter but none for the subgame, which is why the subgame still
    // comes from the facade.
    analytics.LogEvent("Full", "a", "b", std::nullopt, "Game", StringPayload{}, when);
    EXPECT_FALSE(Last().E.GameType) << "an explicit null game type wins over Analytics.GameType";
    EXPECT_EQ(Last().E.ScreenName, "Game");
    EXPECT_EQ(Last().E.Subgame, "draw3");
    EXPECT_EQ(Last().Timestamp, when);
}

TEST_F(AnalyticsTest, CallerEventPassesUnchanged) {
    analytics.Init();
    analytics.Subgame = "ignored";
    Event e;
    e.Name = "Own";
    e.ScreenName = "Menu";
    // An event built by the caller is passed on as it is: the facade's subgame is not filled in,
    // unlike with the overloads that take a name.
    analytics.LogEvent(e);
    EXPECT_EQ(Last().E.ScreenName, "Menu");
    EXPECT_FALSE(Last().E.Subgame);
}

TEST_F(AnalyticsTest, TrackerExceptionReachesCallerAndStopsTheFanOut) {
    class Throwing : public AnalyticsTracker {
    protected:
        void LogEventImplementation(const Event&, Analytics::Timestamp) override { throw std::runtime_error("x"); }
    };
    class Facade : public Analytics {
    public:
        // Taken before the tracker moves into the list, and valid while the facade keeps that
        // tracker.
        RecordingTracker* After = nullptr;

    protected:
        std::vector<std::unique_ptr<AnalyticsTracker>> SetupTrackerList() override {
            std::vector<std::unique_ptr<AnalyticsTracker>> list;
            list.push_back(std::make_unique<Throwing>());
            auto after = std::make_unique<RecordingTracker>();
            After = after.get();
            list.push_back(std::move(after));
            return list;
        }
    } facade;
    facade.Init();
    // The first tracker throws, the exception leaves LogEvent, and the tracker behind it gets
    // nothing.
    EXPECT_THROW(facade.LogEvent("Boom"), std::runtime_error);
    EXPECT_TRUE(facade.After->Events.empty());
}

TEST_F(AnalyticsTest, UserPropertyGoesToEveryTracker) {
    analytics.Init();
    analytics.SetUserProperty("tier", "gold");
    // Touches each stored pointer, which is allowed only because no tracker fails its Init in this
    // test.
    for (const auto* tracker : analytics.Trackers) {
        ASSERT_EQ(tracker->Properties.size(), 1u);
        EXPECT_EQ(tracker->Properties[0].second, "gold");
    }
}

TEST(EventTest, PayloadIsTheObjectPayload) {
    Event e;
    e.PayloadString = std::make_shared<const StringPayload>(StringPayload{{"a", "b"}});
    e.SetPayload(std::make_shared<const ObjectPayload>(ObjectPayload{{"x", true}}));
    // With both payloads set, Payload returns the object one, and the comparison is by pointer, so
    // it is the very same map. SetPayload leaves the text payload in place.
    EXPECT_EQ(e.Payload(), e.PayloadObject);
    EXPECT_EQ(e.PayloadString->at("a"), "b");
}

TEST_F(AnalyticsTest, AdTrackingStatusWaitsForTheIdOnTheFirstStartOnly) {
    analytics.Init();
    struct Case {
        bool FirstStartup;
        std::string Id;
        std::vector<std::string> Expected;
    };
    // On a first start the id decides between the two status events; on a later start there is no
    // event, even with the same id.
    const Case cases[] = {
        {true, "", {"LAT"}},
        {true, "00000000-0000-0000-0000-000000000000", {"LAT"}},
        {true, "38400000-8cf0-11bd-b23e-10b96e40000d", {"NOT_LAT"}},
        {false, "38400000-8cf0-11bd-b23e-10b96e40000d", {}},
    };
    for (const Case& c : cases) {
        // The trackers live through the whole loop, so the events of the case before must go
        // first.
        analytics.Trackers[0]->Events.clear();
        // A new source for each case keeps the id pending until SetResult, which gives the test a
        // moment to see that nothing was sent early.
        Engine::TaskCompletionSource<std::string> id;
        int asked = 0;
        const Engine::Task<void> report = analytics.LogAdTrackingStatus(c.FirstStartup, [&] {
            ++asked;
            return id.Task();
        });
        EXPECT_TRUE(analytics.Trackers[0]->Events.empty()) << "nothing before the id is known";
        id.SetResult(c.Id);
        // The rest of the report runs when the main thread is pumped, so the checks on its
        // completion and its events must come after this.
        Engine::MainThread::Pump();
        EXPECT_TRUE(report.IsCompletedSuccessfully());
        std::vector<std::string> names;
        for (const Received& r : analytics.Trackers[0]->Events)
            names.push_back(r.E.Name);
        EXPECT_EQ(names, c.Expected) << c.Id;
        EXPECT_EQ(asked, c.FirstStartup ? 1 : 0) << "the id is asked for only on the first start";
    }
}

TEST_F(AnalyticsTest, StartupReportsNameTheFirstStartAndAnUpdate) {
    analytics.Init();
    analytics.GameType = "klondike";
    // A start that is not the first and an update to the same version send nothing.
    analytics.LogIfAppFirstStartup(false);
    analytics.LogIfAppUpdated("1.0", "1.0");
    EXPECT_TRUE(analytics.Trackers[0]->Events.empty());

    analytics.LogIfAppFirstStartup(true);
    EXPECT_EQ(Last().E.Name, "App_First_Open");

    // The argument carries only the new version, while the payload holds both, from 1.0 to 1.1.
    analytics.LogIfAppUpdated("1.0", "1.1");
    EXPECT_EQ(Last().E.Name, "App_Update");
    EXPECT_EQ(Last().E.ArgumentType, "to");
    EXPECT_EQ(Last().E.ArgumentValue, "1.1");
    EXPECT_EQ(Last().E.ScreenName, "App_Start");
    EXPECT_EQ(Last().E.GameType, "klondike");
    EXPECT_EQ(*Last().E.PayloadString, (StringPayload{{"from", "1.0"}, {"to", "1.1"}}));

    // The last flag chooses the event name, with "_First" added for a first start. The numbers
    // reach the payload as text.
    analytics.LogAppStartTime(120, 95, 0, true);
    EXPECT_EQ(Last().E.Name, "App_Start_Time_First");
    EXPECT_EQ(*Last().E.PayloadString, (StringPayload{{"time", "120"}, {"unity", "95"}, {"sysctl", "0"}}));
    analytics.LogAppStartTime(80, 70, 0, false);
    EXPECT_EQ(Last().E.Name, "App_Start_Time");
}

TEST_F(AnalyticsTest, ScreenShownRenamesTheEventAndRemembersItsScreen) {
    analytics.Init();
    Event e;
    // The caller's name is replaced by "Screen_Shown"; the argument and screen are kept.
    e.Name = "Opened";
    e.ScreenName = "Settings";
    e.ArgumentType = "source";
    analytics.LogScreenShown(e);
    EXPECT_EQ(Last().E.Name, "Screen_Shown");
    EXPECT_EQ(Last().E.ArgumentType, "source");
    EXPECT_EQ(analytics.LastShownScreenName, "Settings");

    analytics.GameType = "klondike";
    // Built from separate values, the event takes its game type from the facade, as the LogEvent
    // overloads do.
    analytics.LogScreenShown("Statistics", "tab", "daily", StringPayload{{"k", "v"}});
    EXPECT_EQ(Last().E.ScreenName, "Statistics");
    EXPECT_EQ(Last().E.ArgumentValue, "daily");
    EXPECT_EQ(Last().E.GameType, "klondike");
    EXPECT_EQ(*Last().E.PayloadString, (StringPayload{{"k", "v"}}));
    EXPECT_EQ(analytics.LastShownScreenName, "Statistics");

    // A screen-shown event without a screen leaves the last one standing.
    analytics.LogScreenShown(std::nullopt, std::nullopt, std::nullopt);
    EXPECT_EQ(analytics.LastShownScreenName, "Statistics");
}

TEST_F(AnalyticsTest, GameStartAndEndCarryTheirTypeAndReasonTexts) {
    analytics.Init();
    struct Case {
        GameStartType type;
        const char* text;
    };
    // Each start type has its own fixed text, and these texts are what the trackers receive.
    for (const Case& c : {Case{GameStartType::New, "new"}, Case{GameStartType::Replay, "replay"},
                          Case{GameStartType::Continue, "continue"}, Case{GameStartType::PlayOn, "play_on"}}) {
        analytics.LogGameStart(c.type, "Game_Screen");
        EXPECT_EQ(Last().E.Name, "Game_Start");
        EXPECT_EQ(Last().E.ArgumentType, "game_start_type");
        EXPECT_EQ(Last().E.ArgumentValue, c.text);
        EXPECT_EQ(Last().E.ScreenName, "Game_Screen");
        // With no payload given the pointer is null, not an empty map.
        EXPECT_EQ(Last().E.PayloadString, nullptr);
    }
    // A value outside the enum throws instead of sending an event with a made-up text.
    EXPECT_THROW(analytics.LogGameStart(static_cast<GameStartType>(7), "Game_Screen"), std::invalid_argument);

    struct EndCase {
        GameEndReason reason;
        const char* text;
    };
    for (const EndCase& c :
         {EndCase{GameEndReason::Win, "win"}, EndCase{GameEndReason::Lose, "lose"},
          EndCase{GameEndReason::Abandon, "abandon"}, EndCase{GameEndReason::Discontinue, "discontinue"},
          EndCase{GameEndReason::Draw, "draw"}}) {
        // The optional payload is passed through unchanged beside the reason.
        analytics.LogGameEnd(c.reason, "Game_End", StringPayload{{"moves", "12"}});
        EXPECT_EQ(Last().E.Name, "Game_End");
        EXPECT_EQ(Last().E.ArgumentType, "reason");
        EXPECT_EQ(Last().E.ArgumentValue, c.text);
        EXPECT_EQ(*Last().E.PayloadString, (StringPayload{{"moves", "12"}}));
    }
    EXPECT_THROW(analytics.LogGameEnd(static_cast<GameEndReason>(-1), "Game_End"), std::invalid_argument);
}

TEST_F(AnalyticsTest, AssetBundleEventsCarryTheUrlTheCacheAndTheStage) {
    analytics.Init();
    const std::string url = "https://cdn.example/cards.bundle";
    struct Case {
        std::function<void()> log;
        const char* name;
        const char* stage;
        // Json and not text, because the error is a real null unless the load failed, while the
        // time is a number written as text, such as 1250 ms given as "1250".
        Lib::Json error;
        Lib::Json time;
    };
    const std::vector<Case> cases{
        {[&] { analytics.LogAssetBundleLoadStart(url); }, "Asset_Bundle_Load", "start", nullptr, ""},
        {[&] { analytics.LogAssetBundleLoadComplete(url, 1250); }, "Asset_Bundle_Load", "complete", nullptr, "1250"},
        {[&] { analytics.LogAssetBundleLoadFailed(url, 40, "timeout"); }, "Asset_Bundle_Load", "fail", "timeout", "40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        c.log();
        EXPECT_EQ(Last().E.Name, c.name);
        EXPECT_EQ(Last().E.ArgumentType, "stage");
        EXPECT_EQ(Last().E.ArgumentValue, c.stage);
        // Whole maps are compared, so an added or missing key fails the test too.
        EXPECT_EQ(*Last().E.PayloadObject,
                  (ObjectPayload{{"asset_url", url}, {"cache_size", "0"}, {"error", c.error}, {"time", c.time}}));
    }
    for (const bool success : {true, false}) {
        analytics.LogAssetBundleDelete(url, success);
        EXPECT_EQ(Last().E.Name, "Asset_Bundle_Delete");
        EXPECT_EQ(Last().E.ArgumentValue, success ? "complete" : "fail");
        // A delete reports its success only through the stage; its payload has neither an error
        // nor a time.
        EXPECT_EQ(*Last().E.PayloadObject, (ObjectPayload{{"asset_url", url}, {"cache_size", "0"}}));
    }
}

} // namespace
} // namespace Velmora
