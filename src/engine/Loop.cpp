/*
 * Runs the game frame by frame. RunFrame carries out the stages of one frame in a fixed order;
 * RunFrames and RunFor call it with a constant step, while RunRealtime measures the gap between
 * frame starts and sleeps to hold the target rate. Time left over from the fixed steps stays in
 * fixedAccumulator for the next frame. The target rate is static, so all loops share it.
 */
#include "engine/Loop.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/Tweens.h"

namespace Engine {
namespace {

// Sums of frame deltas drift; without the margin a fixed step that falls due exactly could slip a frame.
constexpr double StepMargin = 1e-9;

int& TargetRate() {
    static int framesPerSecond = 60;
    return framesPerSecond;
}

} // namespace

Loop::Loop(Scene& scene) : scene(scene) {}

void Loop::RunFrame(double realDeltaSeconds) {
    // A negative gap counts as zero, and a gap of 2 seconds as one third of a second.
    Clock::BeginFrame(std::clamp(realDeltaSeconds, 0.0, MaximumDeltaTime));
    scene.RunStarts();
    const double fixedStep = Clock::FixedDeltaTime();
    fixedAccumulator += Clock::DeltaTime();
    // With a step of 0.02 and 0.05 accumulated, two steps run and 0.01 is left for the next frame.
    // The test for a positive step matters: subtracting zero would never end the loop.
    while (fixedStep > 0 && fixedAccumulator + StepMargin >= fixedStep) {
        fixedAccumulator -= fixedStep;
        scene.RunFixedUpdate();
    }
    if (OnInput)
        OnInput();
    scene.RunUpdate();
    scene.RunRoutines();
    Tweens::Step(Clock::DeltaTime());
    scene.RunLateUpdate();
    // Whatever escapes Pump stops here, so the destroyed objects are still flushed and OnFrameEnd
    // still runs.
    try {
        MainThread::Pump();
    } catch (...) {
        Log::Error("A main-thread callback threw a value that is not an exception");
    }
    scene.FlushDestroyed();
    if (OnFrameEnd)
        OnFrameEnd();
}

void Loop::RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        if (Clock::IsManual())
            Clock::Advance(std::chrono::duration<double>(HeadlessFrameSeconds));
        RunFrame(HeadlessFrameSeconds);
    }
}

// The small margin keeps a rounding error from adding a frame: 0.5 seconds gives 30 frames, while
// 0.51 gives 30.6 and so 31. Zero or negative seconds run none.
void Loop::RunFor(double seconds) { RunFrames(static_cast<int>(std::ceil(seconds / HeadlessFrameSeconds - 1e-6))); }

void Loop::RunRealtime(const std::function<bool()>& running) {
    using SteadyClock = std::chrono::steady_clock;
    auto previous = SteadyClock::now();
    while (running()) {
        const auto frameStart = SteadyClock::now();
        RunFrame(std::chrono::duration<double>(frameStart - previous).count());
        previous = frameStart;
        // The deadline counts from the start of the frame, so the work done in it is part of the
        // wait: at a rate of 60, a frame that took 10 ms sleeps about 6.7 ms, and one that took 20
        // ms does not sleep.
        if (const int rate = TargetFrameRate(); rate > 0)
            std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<SteadyClock::duration>(
                                                           std::chrono::duration<double>(1.0 / rate)));
    }
}

void Loop::ApplicationPause(bool paused) {
    // The system may end a paused app without a word.
    if (paused)
        PlayerPrefs::Save();
    scene.SendApplicationPause(paused);
}

void Loop::ApplicationFocus(bool hasFocus) { scene.SendApplicationFocus(hasFocus); }

int Loop::TargetFrameRate() { return TargetRate(); }

void Loop::SetTargetFrameRate(int framesPerSecond) { TargetRate() = framesPerSecond; }

} // namespace Engine
