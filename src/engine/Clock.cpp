/*
 * Serves wall-clock time, elapsed real time and per-frame time from one static state. In manual
 * mode the first two come from stored values that Advance moves; otherwise they come from the
 * system clocks. Frame times change only through BeginFrame and Reset in either mode, so they hold
 * still within a frame.
 */
#include "engine/Clock.h"

#include <ctime>

namespace Engine {
namespace {

struct State {
    bool manual = false;
    Clock::UtcTime manualUtc{};
    int utcOffsetMinutes = 0;
    double manualRealtime = 0;
    // Taken when the state is first used, then renewed by UseReal and Reset.
    std::chrono::steady_clock::time_point realStart = std::chrono::steady_clock::now();

    double time = 0;
    double unscaledTime = 0;
    double deltaTime = 0;
    double unscaledDeltaTime = 0;
    double fixedDeltaTime = 0.02;
    double timeScale = 1;
    int64_t frameCount = 0;
};

State& Current() {
    static State state;
    return state;
}

LocalDateTime FromTm(const std::tm& tm, int millisecond) {
    // std::tm counts years from 1900 and months from 0.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, millisecond, tm.tm_wday};
}

} // namespace

Clock::UtcTime Clock::UtcNow() {
    const State& s = Current();
    return s.manual ? s.manualUtc : std::chrono::system_clock::now();
}

LocalDateTime Clock::ToLocal(UtcTime utc) {
    const State& s = Current();
    const auto sinceEpoch = std::chrono::floor<std::chrono::milliseconds>(utc.time_since_epoch());
    // Keeps the remainder positive before 1970: -5 ms gives 995, matching the seconds, which are
    // floored to -1.
    const int millisecond = static_cast<int>(((sinceEpoch.count() % 1000) + 1000) % 1000);
    std::tm tm{};
    if (s.manual) {
        // The offset is added before a UTC conversion, so the result does not depend on the
        // machine's time zone: 23:30 with offset 120 becomes 01:30 the next day.
        const std::time_t seconds =
            std::chrono::floor<std::chrono::seconds>(sinceEpoch).count() + s.utcOffsetMinutes * 60;
        gmtime_r(&seconds, &tm);
    } else {
        const std::time_t seconds = std::chrono::floor<std::chrono::seconds>(sinceEpoch).count();
        localtime_r(&seconds, &tm);
    }
    return FromTm(tm, millisecond);
}

LocalDateTime Clock::LocalNow() { return ToLocal(UtcNow()); }

double Clock::RealtimeSinceStartup() {
    const State& s = Current();
    if (s.manual)
        return s.manualRealtime;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - s.realStart).count();
}

double Clock::Time() { return Current().time; }
double Clock::UnscaledTime() { return Current().unscaledTime; }
double Clock::DeltaTime() { return Current().deltaTime; }
double Clock::UnscaledDeltaTime() { return Current().unscaledDeltaTime; }
double Clock::FixedDeltaTime() { return Current().fixedDeltaTime; }
void Clock::SetFixedDeltaTime(double seconds) { Current().fixedDeltaTime = seconds; }
double Clock::TimeScale() { return Current().timeScale; }
// Negative scales become 0, so scaling never turns a forward frame step backwards.
void Clock::SetTimeScale(double scale) { Current().timeScale = scale < 0 ? 0 : scale; }
int64_t Clock::FrameCount() { return Current().frameCount; }

void Clock::BeginFrame(double unscaledDeltaSeconds) {
    State& s = Current();
    s.unscaledDeltaTime = unscaledDeltaSeconds;
    // Uses the scale as it stands now, so a later SetTimeScale counts from the next frame: 0.02 s
    // at scale 0.5 adds 0.01 to time and 0.02 to unscaledTime.
    s.deltaTime = unscaledDeltaSeconds * s.timeScale;
    s.unscaledTime += s.unscaledDeltaTime;
    s.time += s.deltaTime;
    ++s.frameCount;
}

void Clock::UseManual(UtcTime utcStart, int utcOffsetMinutes) {
    State& s = Current();
    s.manual = true;
    s.manualUtc = utcStart;
    s.utcOffsetMinutes = utcOffsetMinutes;
    s.manualRealtime = 0;
}

void Clock::UseReal() {
    State& s = Current();
    s.manual = false;
    s.realStart = std::chrono::steady_clock::now();
}

bool Clock::IsManual() { return Current().manual; }

// Moves the manual wall clock and realtime together but no frame time; BeginFrame has to be called
// for that.
void Clock::Advance(std::chrono::duration<double> seconds) {
    State& s = Current();
    s.manualUtc += std::chrono::duration_cast<std::chrono::system_clock::duration>(seconds);
    s.manualRealtime += seconds.count();
}

void Clock::Reset() {
    State& s = Current();
    const bool manual = s.manual;
    const auto utc = s.manualUtc;
    const int offset = s.utcOffsetMinutes;
    // A fresh state restarts frame times, scale, frame count and both realtime origins. The mode,
    // manual date and offset are put back afterwards, so a manual clock stays manual at the same
    // date.
    s = State{};
    s.manual = manual;
    s.manualUtc = utc;
    s.utcOffsetMinutes = offset;
}

} // namespace Engine
