/*
 * Turns facts handed in by the start-up into events. Nothing here remembers earlier starts:
 * whether this is the first one, and which version ran before, is the caller's knowledge.
 */
#include <string>

#include "platform/analytics/AnalyticEvents.h"
#include "platform/analytics/Analytics.h"
#include "platform/analytics/ScreenNames.h"

namespace Velmora {

namespace {

// What the advertising-id plugin reports when the player limited ad tracking.
constexpr std::string_view ZeroAdvertisingId = "00000000-0000-0000-0000-000000000000";

} // namespace

void Analytics::LogIfAppFirstStartup(bool firstStartup) {
    if (firstStartup)
        LogEvent(AnalyticEvents::AppFirstOpen);
}

// The id source is taken by value so that it lives in the coroutine across the wait. The facade
// itself must outlive the task, as the event is logged through it after resuming.
Engine::Task<void> Analytics::LogAdTrackingStatus(bool firstStartup,
                                                  std::function<Engine::Task<std::string>()> advertisingId) {
    if (!firstStartup)
        co_return;
    const std::string id = co_await advertisingId();
    LogEvent(id.empty() || id == ZeroAdvertisingId ? AnalyticEvents::AdTrackingOff : AnalyticEvents::AdTrackingOn);
}

// The versions are compared as plain text with no ordering, so going from "1.3" back to "1.2" is
// reported too.
void Analytics::LogIfAppUpdated(const std::string& previousVersion, const std::string& currentVersion) {
    if (previousVersion == currentVersion)
        return;
    LogEvent(AnalyticEvents::AppUpdate, "to", currentVersion, GameType, ScreenNames::AppStart,
             StringPayload{{"from", previousVersion}, {"to", currentVersion}});
}

void Analytics::LogAppStartTime(int64_t inhouseMilliseconds, int64_t engineMilliseconds, int64_t sysctlMilliseconds,
                                bool firstStartup) {
    LogEvent(firstStartup ? AnalyticEvents::AppStartTimeFirst : AnalyticEvents::AppStartTime,
             StringPayload{{"time", std::to_string(inhouseMilliseconds)},
                           {"unity", std::to_string(engineMilliseconds)},
                           {"sysctl", std::to_string(sysctlMilliseconds)}});
}

} // namespace Velmora
