/*
 * Checks in which frame a waiting routine resumes and what stops it. A test makes a Host, hands
 * one of its coroutines to StartRoutine and steps the loop; the body runs to its first co_await
 * during the start and goes on after the Update calls of a later frame. Results come back through
 * the shared journal, through flags passed by pointer and through a guard that reports when the
 * coroutine's frame is freed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/Scene.h"

namespace {

using Engine::GameObject;
using Engine::Routine;
using Engine::WaitInstruction;
using testing::ElementsAre;

class Host : public Engine::Component {
public:
    std::vector<std::string>* Journal = nullptr;

    // Sets its flag when its frame is freed, whether it ran to the end or was stopped.
    struct FrameGuard {
        bool* Freed;
        ~FrameGuard() { *Freed = true; }
    };

    Routine WaitOnce(WaitInstruction wait, int64_t* resumedFrame) {
        co_await wait;
        *resumedFrame = Engine::Clock::FrameCount();
    }

    // Notes its name once a frame for the given number of frames. The name is taken by value
    // because the coroutine's frame must own it: a reference to the caller's temporary would
    // dangle after the first wait. Journal must be set, as it is used without the null check that
    // Update makes.
    Routine Ticker(std::string name, int ticks, bool* freed) {
        const FrameGuard guard{freed};
        for (int i = 0; i < ticks; ++i) {
            co_await Engine::NextFrame();
            Journal->push_back(name);
        }
    }

    Routine ThrowAfterOneFrame() {
        co_await Engine::NextFrame();
        throw std::runtime_error("routine failed");
    }

    // The condition reads its captures after the deactivation, so a frame freed under it would show.
    Routine WaitUntilDeactivated(bool* resumed) {
        co_await Engine::WaitUntil([this, resumed] {
            Object().SetActive(false);
            return *resumed;
        });
        *resumed = true;
    }

    Routine DeactivateSelf(bool* resumed) {
        Object().SetActive(false);
        co_await Engine::NextFrame();
        *resumed = true;
    }

protected:
    void Update() override {
        if (Journal)
            Journal->push_back("Update " + Name());
    }
};

struct RoutineTest : testing::Test {
    RoutineTest() { Engine::Clock::SetFixedDeltaTime(100); }

    Engine::Scene scene;
    // Built on the scene, so it has to be declared after it.
    Engine::Loop loop{scene};
    std::vector<std::string> journal;
    bool freed = false;

    Host& MakeHost(const std::string& name) {
        auto& host = GameObject::Create(name).AddComponent<Host>();
        host.Journal = &journal;
        return host;
    }
};

TEST_F(RoutineTest, EachWaitResumesInTheFrameItEnds) {
    bool flag = false;
    // The counts follow from 60 frames a second: 0.5 s takes 30 frames, or 60 when half speed lets
    // each frame add only half its time. Real seconds ignore the scale, so they pass even at 0.
    // The clock is reset before each case, which makes ResumeFrame count from that case's start.
    const struct {
        const char* Name;
        double TimeScale;
        WaitInstruction Wait;
        int64_t ResumeFrame;
    } cases[] = {
        {"next frame", 1, Engine::NextFrame(), 1},
        {"zero seconds still waits a frame", 1, Engine::WaitForSeconds(0), 1},
        {"game seconds", 1, Engine::WaitForSeconds(0.5), 30},
        {"game seconds at half speed", 0.5, Engine::WaitForSeconds(0.5), 60},
        {"real seconds with time stopped", 0, Engine::WaitForSecondsRealtime(0.5), 30},
        {"until the flag is set in frame 10", 1, Engine::WaitUntil([&flag] { return flag; }), 11},
    };
    for (const auto& c : cases) {
        Engine::Clock::Reset();
        Engine::Clock::SetFixedDeltaTime(100);
        Engine::Clock::SetTimeScale(c.TimeScale);
        flag = false;
        int64_t resumedFrame = -1;
        Host& host = MakeHost("Host");
        host.StartRoutine(host.WaitOnce(c.Wait, &resumedFrame));
        // The limit of 100 frames ends a wait that never resumes; resumedFrame then stays -1 and
        // the check fails. The flag is set after frame 10 has run, so the condition first sees it
        // in frame 11.
        for (int frame = 1; frame <= 100 && resumedFrame < 0; ++frame) {
            loop.RunFrames(1);
            flag = frame >= 10;
        }
        EXPECT_EQ(resumedFrame, c.ResumeFrame) << c.Name;
        host.Object().Destroy();
        loop.RunFrames(1);
    }
}

TEST_F(RoutineTest, RoutinesResumeAfterUpdateInStartOrder) {
    Host& first = MakeHost("First");
    Host& second = MakeHost("Second");
    // Started in the reverse of the order in which the hosts were made, so the journal can tell
    // start order from creation order.
    second.StartRoutine(second.Ticker("second's routine", 1, &freed));
    first.StartRoutine(first.Ticker("first's routine", 1, &freed));
    loop.RunFrames(1);
    EXPECT_THAT(journal, ElementsAre("Update First", "Update Second", "second's routine", "first's routine"));
}

TEST_F(RoutineTest, RoutineDiesWithItsDestroyedOwner) {
    Host& host = MakeHost("Host");
    const auto routine = host.StartRoutine(host.Ticker("tick", 100, &freed));
    loop.RunFrames(1);
    host.Destroy();
    loop.RunFrames(3);
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_TRUE(freed);
    // The owner lives to the end of the frame it was destroyed in, but its routine stops at once: nothing of a
    // destroyed object acts after its destruction.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "tick"), 1);
    EXPECT_EQ(scene.RoutineCount(), 0u);
}

TEST_F(RoutineTest, DestroyingAnAncestorStopsTheRoutinesBelowItBeforeTheirNextResume) {
    Host& host = MakeHost("Host");
    GameObject& root = GameObject::Create("Root");
    host.Object().SetParent(&root);
    const auto routine = host.StartRoutine(host.Ticker("tick", 100, &freed));
    // The host is two steps away from the destroyed object: its own object is a child of root. The
    // routine must read as stopped at once, before a frame has run.
    root.Destroy();
    EXPECT_FALSE(routine.IsRunning());
    loop.RunFrames(1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "tick"), 0);
    EXPECT_TRUE(freed);
}

TEST_F(RoutineTest, DeactivationStopsRoutinesButDisablingDoesNot) {
    Host& host = MakeHost("Host");
    const auto routine = host.StartRoutine(host.Ticker("tick", 100, &freed));
    // Besides testing the routine this silences Update, and the host stays disabled to the end.
    // The journal therefore holds just the tick of the first frame, and none from the two frames
    // after the reactivation.
    host.SetEnabled(false);
    loop.RunFrames(1);
    EXPECT_TRUE(routine.IsRunning());

    host.Object().SetActive(false);
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_TRUE(freed);
    host.Object().SetActive(true);
    loop.RunFrames(2);
    EXPECT_THAT(journal, ElementsAre("tick"));
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnObjectNeverResumes) {
    Host& host = MakeHost("Host");
    bool resumed = false;
    const auto routine = host.StartRoutine(host.DeactivateSelf(&resumed));
    // The routine has already switched the object off during StartRoutine. Switching it on again
    // must not revive the stopped routine, which would otherwise resume in the next frame.
    host.Object().SetActive(true);
    loop.RunFrames(2);
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_FALSE(resumed);
}

TEST_F(RoutineTest, ConditionThatDeactivatesItsOwnObjectStopsTheRoutine) {
    Host& host = MakeHost("Host");
    bool resumed = false;
    // The condition switches the object off while it is being evaluated, so the routine is stopped
    // from within its own check and the line after the wait is never reached.
    const auto routine = host.StartRoutine(host.WaitUntilDeactivated(&resumed));
    loop.RunFrames(2);
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_FALSE(resumed);
    EXPECT_EQ(scene.RoutineCount(), 0u);
}

TEST_F(RoutineTest, ExceptionStopsOnlyThatRoutine) {
    Host& host = MakeHost("Host");
    Engine::LogCapture log;
    const auto failing = host.StartRoutine(host.ThrowAfterOneFrame());
    // Started after the failing routine, so it is due to resume in the same frame in which the
    // other throws.
    const auto healthy = host.StartRoutine(host.Ticker("tick", 3, &freed));
    loop.RunFrames(3);
    EXPECT_EQ(log.Count("routine failed"), 1u);
    EXPECT_FALSE(failing.IsRunning());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "tick"), 3);
}

TEST_F(RoutineTest, StoppedRoutineIsFreedAtOnce) {
    Host& host = MakeHost("Host");
    auto routine = host.StartRoutine(host.Ticker("tick", 100, &freed));
    // No frame has run yet, but the guard already exists because the start ran the body up to its
    // first wait. Stop must destroy the suspended frame itself and not leave that to the loop.
    routine.Stop();
    EXPECT_TRUE(freed);
    loop.RunFrames(1);
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "tick"), 0);
}

TEST_F(RoutineTest, InactiveObjectRefusesToStartARoutine) {
    Host& host = MakeHost("Host");
    host.Object().SetActive(false);
    Engine::LogCapture log;
    const auto routine = host.StartRoutine(host.Ticker("tick", 1, &freed));
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
    EXPECT_EQ(scene.RoutineCount(), 0u);
}

} // namespace
