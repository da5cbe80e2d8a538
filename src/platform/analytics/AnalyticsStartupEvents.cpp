#include <string>

#include "platform/analytics/Analytics.h"

namespace Velmora {

namespace {

// What the advertising-id plugin reports when the player limited ad tracking.
constexpr std::string_view ZeroAdvertisingId = "00000000-0000-0000-0000-000000000000";

} // namespace

void Analytics::LogIfAppFirstStartup(bool firstStartup) {
    if (firstStartup)
        LogEvent("App_First_Open");
}

Engine::Task<void> Analytics::LogAdTrackingStatus(bool firstStartup,
                                                  std::function<Engine::Task<std::string>()> advertisingId) {
    if (!firstStartup)
        co_return;
    const std::string id = co_await advertisingId();
    LogEvent(id.empty() || id == ZeroAdvertisingId ? "LAT" : "NOT_LAT");
}

void Analytics::LogIfAppUpdated(const std::string& previousVersion, const std::string& currentVersion) {
    if (previousVersion == currentVersion)
        return;
    LogEvent("App_Update", "to", currentVersion, GameType, "App_Start",
             StringPayload{{"from", previousVersion}, {"to", currentVersion}});
}

void Analytics::LogAppStartTime(int64_t inhouseMilliseconds, int64_t engineMilliseconds, int64_t sysctlMilliseconds,
                                bool firstStartup) {
    LogEvent(firstStartup ? "App_Start_Time_First" : "App_Start_Time",
             StringPayload{{"time", std::to_string(inhouseMilliseconds)},
                           {"unity", std::to_string(engineMilliseconds)},
                           {"sysctl", std::to_string(sysctlMilliseconds)}});
}

} // namespace Velmora
