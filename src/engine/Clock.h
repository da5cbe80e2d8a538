#pragma once

#include <chrono>
#include <cstdint>

#include "lib/LocalDateTime.h"

namespace Engine {

using LocalDateTime = Lib::LocalDateTime;

// The one source of time. The real clock reads the system; tests switch to the manual clock and move it
// by hand, so no test sleeps. The frame loop advances game time through BeginFrame.
class Clock {
public:
    using UtcTime = std::chrono::system_clock::time_point;

    // Wall clock.
    static UtcTime UtcNow();
    static LocalDateTime LocalNow();
    static LocalDateTime ToLocal(UtcTime utc);
    // Seconds since the process (or the manual clock) started; never affected by the time scale or pauses.
    static double RealtimeSinceStartup();

    // Frame time: game time is scaled by TimeScale, unscaled time is not.
    static double Time();
    static double UnscaledTime();
    static double DeltaTime();
    static double UnscaledDeltaTime();
    static double FixedDeltaTime();
    static void SetFixedDeltaTime(double seconds);
    static double TimeScale();
    static void SetTimeScale(double scale);
    static int64_t FrameCount();
    // Called by the loop at the start of each frame with the real seconds since the previous one.
    static void BeginFrame(double unscaledDeltaSeconds);

    // Manual clock: time stands still until Advance moves it. The local zone is UTC plus the offset.
    static void UseManual(UtcTime utcStart, int utcOffsetMinutes = 0);
    static void UseReal();
    static bool IsManual();
    // Moves the manual wall and real-time clocks forward (not game time: that is the loop's).
    static void Advance(std::chrono::duration<double> seconds);
    // Back to a fresh state (time 0, scale 1, frame 0); tests call it between cases.
    static void Reset();
};

} // namespace Engine
