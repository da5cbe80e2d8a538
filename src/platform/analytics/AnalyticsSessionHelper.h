#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Clock.h"
#include "platform/base/ComponentSingleton.h"
#include "platform/base/MemoryInfo.h"
#include "platform/base/Payload.h"

namespace Velmora {

class Analytics;

// Decides when a play session starts, continues after a break, or ends, and reports each to analytics. A break
// (the app in the background, or closed and reopened) of at most SessionTimeout seconds continues the session;
// a longer one ends it, stamped at the moment the app was last seen running.
class AnalyticsSessionHelper : public ComponentSingleton<AnalyticsSessionHelper> {
public:
    static constexpr std::string_view SessionStartTimePrefsKey = "VMR_SessionStartTime";
    static constexpr std::string_view SessionEndTimePrefsKey = "VMR_SessionEndTime";
    static constexpr std::string_view SessionNumberPrefsKey = "VMR_SessionNumber";
    static constexpr std::string_view SessionTotalBreakLengthPrefsKey = "VMR_Session_TotalBreakLength";
    static constexpr std::string_view LifetimeSessionLengthPrefsKey = "VMR_Session_LifetimeSessionLength";
    static constexpr std::string_view LifetimeBreakLengthPrefsKey = "VMR_Session_LifetimeBreakLength";
    static constexpr int64_t SessionTimeout = 300;
    // The sessions that also get an event of their own ("SessionStart_1" ...).
    static constexpr std::array<int, 4> SessionStartReportIndexes = {1, 2, 3, 4};

    // Reports through the facade, which outlives this component; memoryInfo answers the device's memory figures.
    AnalyticsSessionHelper(Analytics& analytics, std::function<MemoryInfo()> memoryInfo);

    // 1 for the first session ever; 0 before it.
    static int SessionNumber();
    // The zero date (the clock type's minimum) when missing or unreadable.
    static Engine::Clock::UtcTime SessionStartTime();
    static Engine::Clock::UtcTime SessionEndTime();
    static bool SessionEndTimeExists();
    // Seconds.
    static float SessionTotalBreakLength();
    static float LifetimeSessionLength();
    static float LifetimeBreakLength();

    // freshStart: true at process start, false after a return from the background.
    void CheckForSessionRestart(bool freshStart);
    // Seconds since the session started, without its breaks unless includeBackgroundTime.
    double GetSessionLength(bool includeBackgroundTime) const;
    // The ended sessions and the current one.
    double GetLifetimeSessionLength(bool includeBackgroundTime) const;
    void LogSessionStart(bool freshStart);
    // A session event: argument "count" = the session number, screen = the last shown one.
    void LogEvent(const std::string& name, StringPayload payload,
                  std::optional<Engine::Clock::UtcTime> customTimestamp = std::nullopt);
    // The app was seen running now.
    void UpdateSessionTime();

protected:
    // The end-time heartbeat: about once a second of running time, never while paused.
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    void EndStoredSession();

    Analytics& analytics;
    std::function<MemoryInfo()> memoryInfo;
    bool appWasPaused = false;
    // Seconds until the next end-time write.
    double sessionDelta = 0;
};

} // namespace Velmora
