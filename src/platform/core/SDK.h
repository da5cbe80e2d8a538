#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "engine/CancellationToken.h"
#include "engine/GameObject.h"
#include "engine/Task.h"

#include "platform/analytics/Analytics.h"
#include "platform/config/RemoteConfig.h"
#include "platform/base/SDKSettings.h"
#include "platform/core/AdManager.h"
#include "platform/core/AppLifecycleHelper.h"
#include "platform/core/DataRegulationsManager.h"
#include "platform/network/GameServer.h"
#include "platform/network/GameServerConfig.h"
#include "platform/core/IPushNotifications.h"
#include "platform/core/RewardsManager.h"
#include "platform/core/SDKStats.h"

namespace Velmora {

// The facade game code uses. Services are SDKCore's, except the push service, which the facade holds itself;
// each setter writes SDKCore's field directly.
class SDK {
public:
    SDK() = delete;

    static SDKStats& Stats();
    static void SetStats(std::unique_ptr<SDKStats> service);

    static Velmora::RemoteConfig& RemoteConfig();
    static void SetRemoteConfig(std::unique_ptr<Velmora::RemoteConfig> service);

    static Velmora::Analytics& Analytics();
    static void SetAnalytics(std::unique_ptr<Velmora::Analytics> service);

    static RewardsManager& Rewards();
    static void SetRewards(std::unique_ptr<RewardsManager> service);

    static Velmora::GameServer& GameServer();
    static void SetGameServer(std::unique_ptr<Velmora::GameServer> service);

    static DataRegulationsManager& DataRegulations();
    static void SetDataRegulations(std::unique_ptr<DataRegulationsManager> service);

    static Velmora::Ads::AdManager& Ads();
    static void SetAds(std::unique_ptr<Velmora::Ads::AdManager> service);

    // The plain service of a build without a push SDK until one is installed.
    static PushNotifications::IPushNotifications& PushNotifications();
    static void SetPushNotifications(std::unique_ptr<PushNotifications::IPushNotifications> service);

    static Engine::GameObject* HostObject();
    static AppLifecycleHelper* LifecycleHelper();
    static SDKSettings& Settings();
    static bool Initialized();

    // The platform's start-up, once per process: the host object, the file stores' daily check, then each
    // service in a fixed order. No step is guarded: an exception ends it at that step, Initialized staying true.
    static void Init(std::optional<GameServerConfig> config);
    static void LogStartupTime();
    // The ids the crash reports carry; the advertising id follows once the plugin has answered.
    static Engine::Task<void> SetDefaultCrashMetadata();

    static void SetCrashMetadata(std::string_view key, std::string_view value);

    static void Log(std::string_view message);
    static void LogError(std::string_view message);

    static Engine::Task<void> RetryCooldown(float seconds, float maxCooldown,
                                            Engine::CancellationToken cancellation = {});

    // SDKCore's cleanup; the facade's own push service stays.
    static void UnitTestCleanup();

private:
    static inline std::unique_ptr<PushNotifications::IPushNotifications> pushNotifications;
};

} // namespace Velmora
