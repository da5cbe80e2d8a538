/*
 * Checks how a Loop turns frames into game time, fixed steps and calls on components. Each test
 * makes a Scene and a Loop over it, runs frames by count, by seconds or until a callback says
 * stop, and then reads the static Clock or what its components recorded. Headless frames last a
 * sixtieth of a second, so the expected numbers can be worked out by hand.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/Clock.h"
#include "engine/Loop.h"
#include "engine/MainThread.h"
#include "engine/Scene.h"

namespace {

using Engine::Clock;
using Engine::GameObject;
using testing::ElementsAre;

class FixedCounter : public Engine::Component {
public:
    int Steps = 0;

protected:
    void FixedUpdate() override { ++Steps; }
};

// Steps are the scaled time divided by the step: 60 frames make 1 second, or 50 steps of 0.02, and
// at half speed 0.5 seconds, or 25. Two frames make about 0.033 seconds, short of one step of
// 0.05, so none runs.
TEST(LoopTest, FixedStepsFollowAccumulatedGameTime) {
    const struct {
        const char* Name;
        double FixedDeltaTime;
        double TimeScale;
        int Frames;
        int Steps;
    } cases[] = {
        {"default step, one second", 0.02, 1, 60, 50},
        {"a step per frame", 1.0 / 60, 1, 60, 60},
        {"half speed", 0.02, 0.5, 60, 25},
        {"time stopped", 0.02, 0, 60, 0},
        {"frames shorter than a step", 0.05, 1, 2, 0},
    };
    for (const auto& c : cases) {
        // The clock is static, so each case resets it before setting its own step and scale.
        Clock::Reset();
        Clock::SetFixedDeltaTime(c.FixedDeltaTime);
        Clock::SetTimeScale(c.TimeScale);
        Engine::Scene scene;
        Engine::Loop loop{scene};
        auto& counter = GameObject::Create("Counter").AddComponent<FixedCounter>();
        loop.RunFrames(c.Frames);
        EXPECT_EQ(counter.Steps, c.Steps) << c.Name;
    }
}

TEST(LoopTest, LongStallCountsAsTheMaximumDelta) {
    Engine::Scene scene;
    Engine::Loop loop{scene};
    auto& counter = GameObject::Create("Counter").AddComponent<FixedCounter>();
    loop.RunFrame(30);
    EXPECT_DOUBLE_EQ(Clock::DeltaTime(), Engine::Loop::MaximumDeltaTime);
    // Sixteen steps of 0.02 cover 0.32 seconds; the full 30 seconds would have run 1500 steps in
    // one frame.
    EXPECT_EQ(counter.Steps, 16);
}

// Starts a routine when created, posts to the main thread in Start and destroys itself late in the frame (its
// routine stops when it is destroyed), to show each step's place in the frame.
class FrameSteps : public Recorder {
public:
    using Recorder::Recorder;

protected:
    void Awake() override { StartRoutine(Tick()); }
    void Start() override {
        Recorder::Start();
        // The callback uses this, which still holds because posted work runs before the
        // destruction at the end of the frame.
        Engine::MainThread::Post([this] { Note("Posted"); });
    }
    void LateUpdate() override {
        Recorder::LateUpdate();
        // Takes effect late: "Posted" is still noted before OnDisable and OnDestroy.
        Destroy();
    }

private:
    Engine::Routine Tick() {
        co_await Engine::NextFrame();
        Note("Routine");
    }
};

TEST(LoopTest, FrameRunsItsStepsInOrder) {
    // Makes one frame hold exactly one fixed step. With a step of 0.02, a single frame of about
    // 0.017 seconds would hold none.
    Clock::SetFixedDeltaTime(1.0 / 60);
    Engine::Scene scene;
    Engine::Loop loop{scene};
    std::vector<std::string> journal;
    GameObject::Create("Steps").AddComponent<FrameSteps>(journal, "s");
    // Drops what was noted during creation, so only the frame's own steps are compared.
    journal.clear();
    loop.RunFrames(1);
    EXPECT_THAT(journal, ElementsAre("s.Start", "s.FixedUpdate", "s.Update", "s.Routine", "s.LateUpdate", "s.Posted",
                                     "s.OnDisable", "s.OnDestroy"));
}

TEST(LoopTest, HeadlessFramesMoveGameAndRealTimeByASixtiethEach) {
    Engine::Scene scene;
    Engine::Loop loop{scene};
    const auto utcBefore = Clock::UtcNow();
    loop.RunFor(1.0);
    EXPECT_EQ(Clock::FrameCount(), 60);
    EXPECT_NEAR(Clock::Time(), 1.0, 1e-9);
    EXPECT_NEAR(Clock::RealtimeSinceStartup(), 1.0, 1e-9);
    // UtcNow moves with the frames too, not with the time the test really takes.
    EXPECT_NEAR(std::chrono::duration<double>(Clock::UtcNow() - utcBefore).count(), 1.0, 1e-6);
}

TEST(LoopTest, RealtimeRunnerRunsFramesUntilToldToStop) {
    // The rate is static, so it is kept and put back for the tests that follow.
    const int rate = Engine::Loop::TargetFrameRate();
    EXPECT_EQ(rate, 60);
    // Unpaced, so the test never sleeps.
    Engine::Loop::SetTargetFrameRate(0);
    Engine::Scene scene;
    Engine::Loop loop{scene};
    int asked = 0;
    // The callback is asked before each frame: it agrees at 1, 2 and 3 and refuses at 4, which
    // leaves three frames.
    loop.RunRealtime([&asked] { return ++asked <= 3; });
    Engine::Loop::SetTargetFrameRate(rate);
    EXPECT_EQ(Clock::FrameCount(), 3);
}

} // namespace
