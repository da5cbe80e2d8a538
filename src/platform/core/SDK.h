#pragma once

#include <memory>
#include <string_view>

#include "engine/CancellationToken.h"
#include "engine/Task.h"

#include "platform/analytics/Analytics.h"
#include "platform/config/RemoteConfig.h"
#include "platform/base/SDKSettings.h"
#include "platform/core/AdManager.h"

namespace Velmora {

// The facade game code uses. Services are SDKCore's; each setter writes SDKCore's field directly.
class SDK {
public:
    SDK() = delete;

    static Velmora::RemoteConfig& RemoteConfig();
    static void SetRemoteConfig(std::unique_ptr<Velmora::RemoteConfig> service);

    static Velmora::Analytics& Analytics();
    static void SetAnalytics(std::unique_ptr<Velmora::Analytics> service);

    static Velmora::Ads::AdManager& Ads();
    static void SetAds(std::unique_ptr<Velmora::Ads::AdManager> service);

    static SDKSettings& Settings();
    static bool Initialized();

    static void SetCrashMetadata(std::string_view key, std::string_view value);

    static void Log(std::string_view message);
    static void LogError(std::string_view message);

    static Engine::Task<void> RetryCooldown(float seconds, float maxCooldown,
                                            Engine::CancellationToken cancellation = {});

    static void UnitTestCleanup();
};

} // namespace Velmora
