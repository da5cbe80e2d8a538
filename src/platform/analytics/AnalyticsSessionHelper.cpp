/*
 * Keeps the play session in player prefs (its number, start time, end time and break total), so
 * that it outlives the process. While the app runs, Update keeps moving the end time forward.
 * CheckForSessionRestart measures the break from that time and either resumes the session, or
 * closes it and opens the next. The stored values are the only link between those steps, so the
 * old session has to be read before the new one overwrites it.
 */
#include "platform/analytics/AnalyticsSessionHelper.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <ratio>
#include <utility>

#include "engine/PlayerPrefs.h"
#include "lib/TextForms.h"
#include "platform/analytics/Analytics.h"
#include "platform/storage/PlayerPrefsEx.h"
#include "platform/storage/Storage.h"

namespace Velmora {

namespace {

using Engine::PlayerPrefs;
using UtcTime = Engine::Clock::UtcTime;
using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;

constexpr UtcTime ZeroDate = UtcTime::min();

// The span from one moment to a later one, never negative: a clock set back counts as no time at all. Taken in
// 100 ns ticks, as the dates are stored, so that the zero date's distance to now cannot overflow.
Ticks Elapsed(UtcTime from, UtcTime to) {
    const Ticks span = std::chrono::duration_cast<Ticks>(to.time_since_epoch()) -
                       std::chrono::duration_cast<Ticks>(from.time_since_epoch());
    return std::max(span, Ticks::zero());
}

double Seconds(Ticks span) { return std::chrono::duration<double>(span).count(); }

double Milliseconds(Ticks span) { return std::chrono::duration<double, std::milli>(span).count(); }

std::string StateText(bool freshStart) { return freshStart ? "fresh" : "background"; }

// A missing key counts as 0. The sum is taken in double and narrowed to float for storage.
void AddToFloat(std::string_view key, double seconds) {
    PlayerPrefs::SetFloat(key, static_cast<float>(PlayerPrefs::GetFloat(key, 0) + seconds));
}

} // namespace

AnalyticsSessionHelper::AnalyticsSessionHelper(Analytics& analytics, std::function<MemoryInfo()> memoryInfo)
    : analytics(analytics), memoryInfo(std::move(memoryInfo)) {}

int AnalyticsSessionHelper::SessionNumber() { return PlayerPrefs::GetInt(SessionNumberPrefsKey, 0); }

UtcTime AnalyticsSessionHelper::SessionStartTime() {
    return PlayerPrefsEx::GetDateTime(SessionStartTimePrefsKey, ZeroDate);
}

UtcTime AnalyticsSessionHelper::SessionEndTime() {
    return PlayerPrefsEx::GetDateTime(SessionEndTimePrefsKey, ZeroDate);
}

bool AnalyticsSessionHelper::SessionEndTimeExists() { return PlayerPrefs::HasKey(SessionEndTimePrefsKey); }

float AnalyticsSessionHelper::SessionTotalBreakLength() {
    return PlayerPrefs::GetFloat(SessionTotalBreakLengthPrefsKey, 0);
}

float AnalyticsSessionHelper::LifetimeSessionLength() {
    return PlayerPrefs::GetFloat(LifetimeSessionLengthPrefsKey, 0);
}

float AnalyticsSessionHelper::LifetimeBreakLength() { return PlayerPrefs::GetFloat(LifetimeBreakLengthPrefsKey, 0); }

void AnalyticsSessionHelper::CheckForSessionRestart(bool freshStart) {
    // Only the key's presence counts here. An end date that is stored but unreadable reads as the
    // zero date, so the break comes out huge and the session is closed with a length of zero.
    if (!SessionEndTimeExists()) {
        LogSessionStart(freshStart);
        UpdateSessionTime();
        return;
    }
    const Ticks pause = Elapsed(SessionEndTime(), Engine::Clock::UtcNow());
    // The limit is inclusive: a break of exactly 300 s resumes, one 100 ns tick more ends the
    // session. A clock set back gives a break of zero and so resumes.
    if (pause <= std::chrono::seconds(SessionTimeout)) {
        const double breakLength = Seconds(pause);
        LogEvent("Session_Resume",
                 StringPayload{{"state", StateText(freshStart)}, {"break_length", Lib::FormatShortest(breakLength)}});
        if (analytics.SessionResumed)
            analytics.SessionResumed();
        // The start time is left alone, so the session's full length spans the break, and this
        // total is what gets subtracted to find the time played.
        AddToFloat(SessionTotalBreakLengthPrefsKey, breakLength);
        UpdateSessionTime();
        return;
    }
    // Has to run before LogSessionStart, which overwrites the number, start time and break total
    // read here. The end time is refreshed last for the same reason.
    EndStoredSession();
    LogSessionStart(freshStart);
    UpdateSessionTime();
}

// Closes the session as stored, up to its last end time rather than now. With 600 s from start to
// end and 120 s of breaks, "time" is 600000 (milliseconds, breaks included) and "session_length"
// is 480 (seconds, breaks excluded).
void AnalyticsSessionHelper::EndStoredSession() {
    const UtcTime end = SessionEndTime();
    const Ticks length = Elapsed(SessionStartTime(), end);
    const float breaks = SessionTotalBreakLength();
    // The sums come first, so that whoever hears of the end reads them with this session counted.
    AddToFloat(LifetimeSessionLengthPrefsKey, Seconds(length));
    AddToFloat(LifetimeBreakLengthPrefsKey, breaks);
    LogEvent("Session_End",
             StringPayload{{"count", std::to_string(SessionNumber())},
                           {"time", Lib::FormatShortest(Milliseconds(length))},
                           {"session_length", Lib::FormatShortest(Seconds(length) - breaks)}},
             end);
    if (analytics.SessionEnded)
        analytics.SessionEnded();
}

void AnalyticsSessionHelper::LogSessionStart(bool freshStart) {
    const int number = SessionNumber() + 1;
    // Stored before anything is reported, because LogEvent reads the number back from the prefs
    // for its "count" argument.
    PlayerPrefs::SetInt(SessionNumberPrefsKey, number);
    PlayerPrefsEx::SetDateTime(SessionStartTimePrefsKey, Engine::Clock::UtcNow());
    PlayerPrefs::SetFloat(SessionTotalBreakLengthPrefsKey, 0);
    const MemoryInfo memory = memoryInfo();
    LogEvent("Session_Start", StringPayload{{"state", StateText(freshStart)},
                                            {"count", std::to_string(number)},
                                            {"memory_total", std::to_string(memory.TotalMemoryMb())},
                                            {"memory_available", std::to_string(memory.AvailableMemoryMb())},
                                            {"memory_is_low", memory.IsLowMemory ? "True" : "False"}});
    if (analytics.SessionStarted)
        analytics.SessionStarted();
    if (std::ranges::find(SessionStartReportIndexes, number) != SessionStartReportIndexes.end())
        analytics.LogEvent("SessionStart_" + std::to_string(number));
    // Comes after the events and the SessionStarted handler, so whatever a handler puts into
    // session storage is deleted as well.
    Storage::Session().DeleteAll();
}

void AnalyticsSessionHelper::LogEvent(const std::string& name, StringPayload payload,
                                      std::optional<UtcTime> customTimestamp) {
    analytics.LogEvent(name, "count", std::to_string(SessionNumber()), std::nullopt, analytics.LastShownScreenName,
                       std::move(payload), customTimestamp);
}

void AnalyticsSessionHelper::UpdateSessionTime() {
    PlayerPrefsEx::SetDateTime(SessionEndTimePrefsKey, Engine::Clock::UtcNow());
}

double AnalyticsSessionHelper::GetSessionLength(bool includeBackgroundTime) const {
    const double length = Seconds(Elapsed(SessionStartTime(), Engine::Clock::UtcNow()));
    return includeBackgroundTime ? length : length - SessionTotalBreakLength();
}

// The stored lifetime length includes breaks, while the current session's part already leaves them
// out when asked to, so only the ended sessions' breaks are subtracted. With 1000 s ended, 200 s
// of it breaks, and a current 300 s with 50 s of breaks, the result is 1300 s with background time
// and 1000 + 250 - 200 = 1050 s without.
double AnalyticsSessionHelper::GetLifetimeSessionLength(bool includeBackgroundTime) const {
    const double lifetime = LifetimeSessionLength() + GetSessionLength(includeBackgroundTime);
    return includeBackgroundTime ? lifetime : lifetime - LifetimeBreakLength();
}

void AnalyticsSessionHelper::Update() {
    // Desktop frames go on while the window is minimised; the app counts as not running then.
    if (appWasPaused)
        return;
    // The countdown starts at 0, so the first frame writes at once. With 0.1 s left, a 0.3 s frame
    // gives -0.2 and the next write is due in 0.8 s; a 5 s frame is clamped to 0, so the following
    // frame writes again.
    sessionDelta -= Engine::Clock::UnscaledDeltaTime();
    if (sessionDelta <= 0) {
        // A long frame (a machine waking from sleep) is not caught up a second per frame.
        sessionDelta = std::max(sessionDelta + 1, 0.0);
        UpdateSessionTime();
    }
}

void AnalyticsSessionHelper::OnApplicationPause(bool paused) {
    if (paused) {
        // No end time is written here, so the break is counted from the last heartbeat, usually up
        // to a second earlier.
        appWasPaused = true;
    } else if (appWasPaused) {
        // Reached only after a recorded pause; a resume without one is ignored, so it cannot log a
        // false Session_Resume.
        CheckForSessionRestart(false);
        appWasPaused = false;
    }
}

} // namespace Velmora
