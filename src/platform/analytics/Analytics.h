#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Task.h"
#include "platform/analytics/AnalyticsTracker.h"
#include "platform/analytics/Event.h"
#include "platform/analytics/VelmoraAnalyticsTracker.h"

namespace Velmora {

// The analytics facade: every call becomes one Event handed to each tracker in list order. It keeps no queue
// and does no I/O. Events logged before Init reach no tracker.
//
// Pass payloads as typed maps (StringPayload / ObjectPayload): a bare braced list could name either overload.
class Analytics {
public:
    using Timestamp = std::optional<Engine::Clock::UtcTime>;

    // What the default trackers talk to, from the layers above; the start-up hands it in before Init. A
    // tracker that lacks its part fails its Init and is left out.
    struct TrackerServices {
        VelmoraAnalyticsTracker::Services EventLog;
    };

    virtual ~Analytics() = default;

    // Builds the tracker list; a tracker whose Init throws is logged and left out for the process.
    void Init();

    void LogEvent(const std::string& eventName, Timestamp customTimestamp = std::nullopt);
    void LogEvent(const std::string& eventName, StringPayload payload, Timestamp customTimestamp = std::nullopt);
    void LogEvent(const std::string& eventName, ObjectPayload payload, Timestamp customTimestamp = std::nullopt);
    void LogEvent(const std::string& eventName, const OptionalText& argumentType, const OptionalText& argumentValue);
    void LogEvent(const std::string& eventName, const OptionalText& argumentType, const OptionalText& argumentValue,
                  StringPayload payload);
    void LogEvent(const std::string& eventName, const OptionalText& argumentType, const OptionalText& argumentValue,
                  ObjectPayload payload);
    // The game type is the argument even when it is null.
    void LogEvent(const std::string& eventName, const OptionalText& argumentType, const OptionalText& argumentValue,
                  const OptionalText& gameType, const OptionalText& screenName,
                  Timestamp customTimestamp = std::nullopt);
    void LogEvent(const std::string& eventName, const OptionalText& argumentType, const OptionalText& argumentValue,
                  const OptionalText& gameType, const OptionalText& screenName, StringPayload payload,
                  Timestamp customTimestamp = std::nullopt);
    void LogEvent(const std::string& eventName, const OptionalText& argumentType, const OptionalText& argumentValue,
                  const OptionalText& gameType, const OptionalText& screenName, ObjectPayload payload,
                  Timestamp customTimestamp = std::nullopt);
    // The caller's event unchanged. A tracker's exception passes to the caller; later trackers miss the event.
    void LogEvent(const Event& e, Timestamp customTimestamp = std::nullopt);

    void SetUserProperty(const std::string& key, const OptionalText& value = std::nullopt);

    // The start-up's reports. "App_First_Open" on the first start only.
    void LogIfAppFirstStartup(bool firstStartup);
    // On the first start only: waits for the advertising id, then "LAT" when tracking is limited (no id, or the
    // zero id), else "NOT_LAT".
    Engine::Task<void> LogAdTrackingStatus(bool firstStartup, std::function<Engine::Task<std::string>()> advertisingId);
    // "App_Update" when the version changed since the previous start.
    void LogIfAppUpdated(const std::string& previousVersion, const std::string& currentVersion);
    // Milliseconds since the process was created, since the engine started, and by the kernel's count.
    void LogAppStartTime(int64_t inhouseMilliseconds, int64_t engineMilliseconds, int64_t sysctlMilliseconds,
                         bool firstStartup);

    OptionalText Subgame;
    OptionalText GameType;
    std::function<void()> SessionStarted;
    std::function<void()> SessionEnded;
    std::function<void()> SessionResumed;
    std::string LastShownScreenName = "App_Start";
    TrackerServices Services;

protected:
    // The own event log first.
    virtual std::vector<std::unique_ptr<AnalyticsTracker>> SetupTrackerList();

private:
    Event MakeEvent(const std::string& eventName, const OptionalText& argumentType,
                    const OptionalText& argumentValue) const;

    std::vector<std::unique_ptr<AnalyticsTracker>> trackers;
};

} // namespace Velmora
