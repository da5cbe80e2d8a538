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
#include "platform/analytics/AppsFlyerAnalyticsTracker.h"
#include "platform/analytics/Event.h"
#include "platform/analytics/FirebaseSdk.h"
#include "platform/analytics/GameEndReason.h"
#include "platform/analytics/GameStartType.h"
#include "platform/analytics/VelmoraAnalyticsTracker.h"
#include "platform/base/MemoryInfo.h"

namespace Engine {
class GameObject;
}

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
        std::shared_ptr<FirebaseSdk> Firebase;
        std::function<IAppsFlyerManager&()> AppsFlyer;
        AppsFlyerAnalyticsTracker::RemoteSettings RemoteSettings;
        VelmoraAnalyticsTracker::Services EventLog;
    };

    virtual ~Analytics() = default;

    // Builds the tracker list; a tracker whose Init throws is logged and left out for the process.
    void Init();
    // The start-up's form: the trackers, then the session helper on the host object, whose first check logs the
    // process's first session event. memoryInfo answers the device's memory figures for each session start.
    void Init(Engine::GameObject& hostObject, std::function<MemoryInfo()> memoryInfo);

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

    // "Screen_Shown" in place of the event's name; a screen name it carries becomes LastShownScreenName.
    void LogScreenShown(Event e);
    void LogScreenShown(const OptionalText& screenName, const OptionalText& argumentType,
                        const OptionalText& argumentValue);
    void LogScreenShown(const OptionalText& screenName, const OptionalText& argumentType,
                        const OptionalText& argumentValue, StringPayload payload);
    void LogScreenShown(const OptionalText& screenName, const OptionalText& argumentType,
                        const OptionalText& argumentValue, ObjectPayload payload);

    // "Game_Start" with the start type; throws std::invalid_argument for a type outside the enumeration.
    void LogGameStart(GameStartType gameStartType, const OptionalText& screenName,
                      std::optional<StringPayload> payload = std::nullopt);
    void LogGameEnd(GameEndReason reason, const OptionalText& screenName,
                    std::optional<StringPayload> payload = std::nullopt);

    // "Asset_Bundle_Load" at each stage of a download, "Asset_Bundle_Delete" after a removal; times in
    // milliseconds.
    void LogAssetBundleLoadStart(const std::string& url);
    void LogAssetBundleLoadComplete(const std::string& url, int64_t time);
    void LogAssetBundleLoadFailed(const std::string& url, int64_t time, const std::string& error);
    void LogAssetBundleDelete(const std::string& url, bool success);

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
    // The own event log, then the analytics service, then the attribution service.
    virtual std::vector<std::unique_ptr<AnalyticsTracker>> SetupTrackerList();

private:
    void LogAssetBundleLoad(const std::string& url, const std::string& stage, std::optional<int64_t> time,
                            const OptionalText& error);
    Event MakeEvent(const std::string& eventName, const OptionalText& argumentType,
                    const OptionalText& argumentValue) const;
    Event ScreenShownEvent(const OptionalText& screenName, const OptionalText& argumentType,
                           const OptionalText& argumentValue) const;

    std::vector<std::unique_ptr<AnalyticsTracker>> trackers;
};

} // namespace Velmora
