/*
 * Drives the analytics session bookkeeping through process starts, pauses and heartbeats on a
 * clock the tests move by hand. A simulated start builds a facade and host object over the
 * preferences left behind, and the break since the stored end time decides whether the session
 * resumes or ends and the next one begins. A return from the background makes the same decision
 * within a running process. Tracker events and session callbacks are written to one shared
 * journal, so the tests check their order as well as their content.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "lib/TextForms.h"
#include "platform/analytics/Analytics.h"
#include "platform/analytics/AnalyticsSessionHelper.h"
#include "platform/storage/PlayerPrefsEx.h"
#include "platform/storage/Storage.h"

namespace Velmora {
namespace {

using Engine::Clock;
using Engine::PlayerPrefs;
using UtcTime = Clock::UtcTime;
using Helper = AnalyticsSessionHelper;

constexpr int64_t MiB = 1048576;

// Moves the clock without running a frame, so the stored end time stays where it was, as it would
// for an app that is not running. A negative value sets the clock back.
void Pass(double seconds) { Clock::Advance(std::chrono::duration<double>(seconds)); }

// What the trackers and the facade's session callbacks saw, one line each: the name, the argument, the payload
// and the timestamp in seconds from the test's start ("now" when none was given). Callbacks read "(started)".
using Journal = std::vector<std::string>;

// Writes what it sees as text lines into a journal it shares with the test, so the lines outlive
// the facade when the next simulated process replaces it.
class RecordingFacade : public Analytics {
public:
    RecordingFacade(std::shared_ptr<Journal> journal, UtcTime origin) : journal(journal), origin(origin) {
        // The captured journal is the constructor's parameter, a shared pointer of the callback's
        // own, so these callbacks do not depend on the facade object.
        SessionStarted = [journal] { journal->push_back("(started)"); };
        SessionResumed = [journal] { journal->push_back("(resumed)"); };
        SessionEnded = [journal] { journal->push_back("(ended)"); };
    }

    // Called with each event as a tracker receives it.
    std::function<void(const Event&)> OnEvent;

protected:
    std::vector<std::unique_ptr<AnalyticsTracker>> SetupTrackerList() override {
        std::vector<std::unique_ptr<AnalyticsTracker>> list;
        list.push_back(std::make_unique<Tracker>(*this));
        return list;
    }

private:
    class Tracker : public AnalyticsTracker {
    public:
        // Keeps a plain reference: the facade must outlive its tracker and stay at the same
        // address.
        explicit Tracker(RecordingFacade& facade) : facade(facade) {}

    protected:
        // Builds one line from the parts that are present, for example "Session_Resume count=1
        // {state: fresh, break_length: 300}", with " @100.5" added when a timestamp was given.
        void LogEventImplementation(const Event& e, std::optional<UtcTime> customTimestamp) override {
            std::string line = e.Name;
            if (e.ArgumentType)
                line += " " + *e.ArgumentType + "=" + e.ArgumentValue.value_or("null");
            if (e.PayloadString) {
                line += " {";
                // A line still ending in the opening brace marks the first pair, which gets no
                // comma before it.
                for (const auto& [key, value] : *e.PayloadString)
                    line += (line.back() == '{' ? "" : ", ") + key + ": " + value;
                line += "}";
            }
            if (customTimestamp) {
                // The earliest time gets a word of its own, since its distance from the origin
                // could overflow the clock's range.
                line += *customTimestamp == UtcTime::min()
                            ? " @zero"
                            : " @" + Lib::FormatShortest(
                                         std::chrono::duration<double>(*customTimestamp - facade.origin).count());
            }
            facade.journal->push_back(line);
            if (facade.OnEvent)
                facade.OnEvent(e);
        }

    private:
        RecordingFacade& facade;
    };

    std::shared_ptr<Journal> journal;
    UtcTime origin;
};

class AnalyticsSessionHelperTest : public testing::Test {
protected:
    void TearDown() override { StopProcess(); }

    // A process start over the preferences the earlier ones left: a new facade and host object.
    Helper& StartProcess() {
        // The old host goes before the facade it was initialised with is replaced below.
        StopProcess();
        analytics = std::make_unique<RecordingFacade>(journal, origin);
        host = &Engine::GameObject::Create("VelmoraSDK");
        // The callback reads the fixture's memory field when it is called, so a test can change
        // the field beforehand.
        analytics->Init(*host, [this] { return memory; });
        return *Helper::Instance();
    }
    // Stored preferences are left alone, which is what lets the next start find the session.
    // Clearing host makes a second call do nothing, so a test may stop the process itself before
    // TearDown or StartProcess does.
    void StopProcess() {
        if (host) {
            host->Destroy();
            scene.FlushDestroyed();
            host = nullptr;
        }
    }
    // The events of the process's start, and whatever came since the last call.
    Journal Take() { return std::exchange(*journal, {}); }

    // Seconds from the test's start to the stored end time.
    double StoredEnd() const { return std::chrono::duration<double>(Helper::SessionEndTime() - origin).count(); }

    // The memory figures repeat the fixture's memory field in whole megabytes, so the line fits
    // only while that field is unchanged. The count appears twice, as argument and in the payload.
    static std::string SessionStart(const std::string& state, int count) {
        const std::string number = std::to_string(count);
        return "Session_Start count=" + number + " {state: " + state + ", count: " + number +
               ", memory_total: 3072, memory_available: 1024, memory_is_low: False}";
    }

    // Declared first and so destroyed last, after the facade.
    Engine::Scene scene;
    const UtcTime origin = Clock::UtcNow();
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    std::unique_ptr<RecordingFacade> analytics;
    Engine::GameObject* host = nullptr;
    // A part of a megabyte is dropped.
    MemoryInfo memory{3072 * MiB + 5, 1024 * MiB + MiB - 1, false};
};

TEST_F(AnalyticsSessionHelperTest, TheFirstRunEverStartsSessionOne) {
    StartProcess();
    // The journal fixes the order: the start event, then the callback, then the numbered event.
    EXPECT_EQ(Take(), (Journal{SessionStart("fresh", 1), "(started)", "SessionStart_1"}));
    EXPECT_EQ(Helper::SessionNumber(), 1);
    EXPECT_EQ(Helper::SessionStartTime(), origin);
    EXPECT_EQ(Helper::SessionEndTime(), origin);
}

TEST_F(AnalyticsSessionHelperTest, SessionEventsCarryTheScreenTheSubgameAndNoGameType) {
    memory.IsLowMemory = true;
    std::vector<Event> received;
    // StartProcess would call Init at once, but Init already sends the session events, so the
    // screen, the subgame and the hook have to be set on a facade made here.
    auto facade = std::make_unique<RecordingFacade>(journal, origin);
    facade->LastShownScreenName = "Game";
    facade->Subgame = "klondike";
    facade->GameType = "draw3";
    facade->OnEvent = [&received](const Event& e) { received.push_back(e); };
    Engine::GameObject& object = Engine::GameObject::Create("VelmoraSDK");
    facade->Init(object, [this] { return memory; });
    // An ASSERT, because the lines below index both events.
    ASSERT_EQ(received.size(), 2u);
    const Event& start = received[0];
    EXPECT_EQ(start.ScreenName, "Game");
    EXPECT_EQ(start.Subgame, "klondike");
    EXPECT_EQ(start.GameType, std::nullopt);
    ASSERT_TRUE(start.PayloadString);
    EXPECT_EQ(start.PayloadString->at("memory_is_low"), "True");
    EXPECT_EQ(received[1].GameType, "draw3") << "the numbered start event is a plain facade event";
    // StopProcess knows only the fixture's host, so this object is removed by hand while its local
    // facade still exists.
    object.Destroy();
    scene.FlushDestroyed();
}

TEST_F(AnalyticsSessionHelperTest, AProcessStartResumesOrEndsTheSessionByTheBreak) {
    struct Case {
        const char* Name;
        // Seconds from the last heartbeat of a session that ran 100.5 s to the next process start.
        double Break;
        Journal Expected;
    };
    // The timeout includes its limit: 300 s resumes and 300.5 s ends the session. An ended session
    // is reported at its stored end, 100.5 s, and not at the time of the new start; its time is in
    // milliseconds (100500), its session_length in seconds.
    const Case cases[] = {
        {"exactly the timeout resumes", 300, {"Session_Resume count=1 {state: fresh, break_length: 300}", "(resumed)"}},
        {"a part of a second resumes",
         0.25,
         {"Session_Resume count=1 {state: fresh, break_length: 0.25}", "(resumed)"}},
        {"a clock set back gives a break of 0",
         -3600,
         {"Session_Resume count=1 {state: fresh, break_length: 0}", "(resumed)"}},
        {"one second more ends it at the old end time",
         301,
         {"Session_End count=1 {count: 1, time: 100500, session_length: 100.5} @100.5", "(ended)",
          SessionStart("fresh", 2), "(started)", "SessionStart_2"}},
        {"a fraction of a second over the timeout ends it",
         300.5,
         {"Session_End count=1 {count: 1, time: 100500, session_length: 100.5} @100.5", "(ended)",
          SessionStart("fresh", 2), "(started)", "SessionStart_2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Clearing the preferences and resetting the clock makes each case begin with session 1;
        // otherwise the counts would run on from the case before.
        PlayerPrefs::DeleteAll();
        Clock::UseManual(origin);
        StartProcess();
        Pass(100.5);
        // No frame runs here, so this call is the heartbeat that stores 100.5 s as the end time.
        // Without it the break would count from the process start.
        Helper::Instance()->UpdateSessionTime();
        StopProcess();
        Take();

        Pass(c.Break);
        StartProcess();

        EXPECT_EQ(Take(), c.Expected);
        EXPECT_EQ(Helper::SessionEndTime(), Clock::UtcNow()) << "seen running now";
    }
}

TEST_F(AnalyticsSessionHelperTest, OnlyTheFirstFourSessionsGetANumberedStartEvent) {
    std::vector<Journal> starts;
    for (int session = 1; session <= 5; ++session) {
        StartProcess();
        starts.push_back(Take());
        // One second over the timeout, so the next start always ends this session and opens
        // another.
        Pass(301);
    }
    EXPECT_EQ(starts[0], (Journal{SessionStart("fresh", 1), "(started)", "SessionStart_1"}));
    for (int session = 2; session <= 4; ++session) {
        EXPECT_EQ(starts[session - 1].back(), "SessionStart_" + std::to_string(session));
    }
    EXPECT_EQ(starts[4].back(), "(started)");
    // With no numbered event the callback is the last line, which puts the start event second from
    // the end.
    EXPECT_EQ(starts[4].end()[-2], SessionStart("fresh", 5));
}

TEST_F(AnalyticsSessionHelperTest, AReturnFromTheBackgroundChecksTheSessionAsBackground) {
    StartProcess();
    Take();
    scene.SendApplicationPause(false);
    EXPECT_TRUE(Take().empty()) << "no pause came first";

    scene.SendApplicationPause(true);
    Pass(120);
    scene.SendApplicationPause(false);
    // Time since the stored end decides here too, but the state now reads background.
    EXPECT_EQ(Take(), (Journal{"Session_Resume count=1 {state: background, break_length: 120}", "(resumed)"}));

    scene.SendApplicationPause(true);
    Pass(400);
    scene.SendApplicationPause(false);
    // The resume moved the end time to 120 s, so the session is reported as ending there. All of
    // those 120 s were break, which leaves a session_length of 0.
    EXPECT_EQ(Take(), (Journal{"Session_End count=1 {count: 1, time: 120000, session_length: 0} @120", "(ended)",
                               SessionStart("background", 2), "(started)", "SessionStart_2"}));
    scene.SendApplicationPause(false);
    EXPECT_TRUE(Take().empty()) << "the pause was answered";
}

TEST_F(AnalyticsSessionHelperTest, TheEndTimeFollowsTheRunningAppAboutOnceASecondButNotWhilePaused) {
    StartProcess();
    Engine::Loop loop(scene);
    // The loop runs frames, so the helper stores the end time by itself. It may lag by up to a
    // second, hence the range.
    loop.RunFor(10.5);
    EXPECT_GE(StoredEnd(), 9.5);
    EXPECT_LE(StoredEnd(), 10.5);

    scene.SendApplicationPause(true);
    const double lastSeen = StoredEnd();
    loop.RunFor(200);
    EXPECT_EQ(StoredEnd(), lastSeen) << "a minimised window's frames do not count as running";
    Take();
    scene.SendApplicationPause(false);
    const Journal resumed = Take();
    ASSERT_FALSE(resumed.empty());
    // Only the beginning is compared, since the break length varies with the last heartbeat.
    EXPECT_EQ(resumed[0].rfind("Session_Resume", 0), 0u) << resumed[0];
    // The break counts from the stored end time and not from the pause: with a last heartbeat at
    // 10 s it would be 200 + 0.5 s. The tolerance allows for frame steps.
    EXPECT_NEAR(Helper::SessionTotalBreakLength(), 200 + (10.5 - lastSeen), 0.05);
}

TEST_F(AnalyticsSessionHelperTest, BreaksCountWithinTheSessionAndIntoTheLifetimeSumsAtItsEnd) {
    auto& helper = StartProcess();
    for (int pause = 0; pause < 3; ++pause) {
        Pass(10);
        // Stores the ten running seconds first, or they would be counted into the break that
        // follows.
        helper.UpdateSessionTime();
        scene.SendApplicationPause(true);
        Pass(100);
        scene.SendApplicationPause(false);
    }
    Pass(20);
    EXPECT_EQ(Helper::SessionTotalBreakLength(), 300);
    // Three rounds of 10 + 100 s and a final 20 s make 350 s; true includes the 300 s of breaks
    // and false leaves 50.
    EXPECT_EQ(helper.GetSessionLength(true), 350);
    EXPECT_EQ(helper.GetSessionLength(false), 50);
    // Without this last heartbeat the stored end would stay at 330 s and the final 20 s would be
    // missing from the session.
    helper.UpdateSessionTime();
    StopProcess();
    Take();

    // The sums already count the ended session when its end is reported.
    Pass(1000);
    std::vector<float> sumsAtEnd;
    auto facade = std::make_unique<RecordingFacade>(journal, origin);
    // The sums are read inside the event, because reading them after Init could not show that they
    // were updated before the report.
    facade->OnEvent = [&sumsAtEnd](const Event& e) {
        if (e.Name == "Session_End")
            sumsAtEnd = {Helper::LifetimeSessionLength(), Helper::LifetimeBreakLength()};
    };
    analytics = std::move(facade);
    host = &Engine::GameObject::Create("VelmoraSDK");
    analytics->Init(*host, [this] { return memory; });
    EXPECT_EQ(Take().front(), "Session_End count=1 {count: 1, time: 350000, session_length: 50} @350");
    EXPECT_EQ(sumsAtEnd, (std::vector<float>{350, 300}));
    EXPECT_EQ(Helper::SessionTotalBreakLength(), 0) << "the new session has had no break";

    Pass(40);
    const Helper& next = *Helper::Instance();
    // The ended session's 350 s plus the 40 s of the new one make 390 with breaks; taking off the
    // 300 s of breaks leaves 90.
    EXPECT_EQ(next.GetLifetimeSessionLength(true), 390);
    EXPECT_EQ(next.GetLifetimeSessionLength(false), 90);
}

TEST_F(AnalyticsSessionHelperTest, AnUnreadableEndTimeEndsTheSession) {
    StartProcess();
    StopProcess();
    Take();
    // Text that does not parse counts as the earliest time, which is far beyond the timeout. The
    // session ends with zero lengths instead of negative ones.
    PlayerPrefs::SetString(Helper::SessionEndTimePrefsKey, "yesterday");
    StartProcess();
    EXPECT_EQ(Take(), (Journal{"Session_End count=1 {count: 1, time: 0, session_length: 0} @zero", "(ended)",
                               SessionStart("fresh", 2), "(started)", "SessionStart_2"}));
}

TEST_F(AnalyticsSessionHelperTest, EverySessionStartEmptiesTheSessionStoreAndAResumeKeepsIt) {
    StartProcess();
    Storage::Session().Save("hint", 1);
    // Exactly the timeout, so this start resumes and the hint survives. That start also moves the
    // end time, so the 301 s below count from it and open a new session, where Load falls back to
    // its default of 0.
    Pass(300);
    StartProcess();
    EXPECT_EQ(Storage::Session().Load("hint", 0), 1);
    Pass(301);
    StartProcess();
    EXPECT_EQ(Storage::Session().Load("hint", 0), 0);
}

} // namespace
} // namespace Velmora
