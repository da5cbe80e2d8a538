#pragma once

#include <functional>

namespace Engine {

class Scene;

// The frame loop. One frame: the clock's frame start, pending Starts, the fixed steps that fell due, OnInput,
// Update, timed routines, tweens, LateUpdate, the main-thread queue, the frees of destroyed objects, then OnFrameEnd.
class Loop {
public:
    // The headless backend's frame: exactly this much game and real time.
    static constexpr double HeadlessFrameSeconds = 1.0 / 60;
    // A longer gap (a stall, a return from the background) counts as this long, so the fixed steps catch up
    // in bounded time.
    static constexpr double MaximumDeltaTime = 1.0 / 3;

    explicit Loop(Scene& scene);

    // Set by whoever runs the frames on a backend: reading the input and handing the pointer out, and drawing
    // and showing the frame.
    std::function<void()> OnInput;
    std::function<void()> OnFrameEnd;

    void RunFrame(double realDeltaSeconds);

    // Headless: each frame moves the manual clock and game time by HeadlessFrameSeconds.
    void RunFrames(int count);
    // The frames that cover seconds (rounded up to whole frames).
    void RunFor(double seconds);

    // Real time: paces frames at TargetFrameRate until running() says false.
    void RunRealtime(const std::function<bool()>& running);

    // The backend reports the app going to the background and back, and focus changes.
    void ApplicationPause(bool paused);
    void ApplicationFocus(bool hasFocus);

    // Frames per second the real-time runner aims at; 0 or less runs unpaced.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

private:
    Scene& scene;
    double fixedAccumulator = 0;
};

} // namespace Engine
