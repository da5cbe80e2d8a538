#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/CallbackList.h"
#include "engine/CancellationToken.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/ObjectHandle.h"
#include "platform/analytics/Analytics.h"
#include "platform/analytics/AppsFlyerConversionDataHelper.h"
#include "platform/analytics/AppsFlyerSdk.h"
#include "platform/analytics/IAppsFlyerManager.h"
#include "platform/config/RemoteConfig.h"
#include "platform/core/AppsFlyerConfig.h"
#include "platform/storage/Decimal.h"

namespace Velmora {

// The attribution service: starts its SDK with the player's id, keeps the install's media source and campaign
// for the game server's handshake, forwards events and reports ad revenue of the first day after install.
class AppsFlyerManager : public IAppsFlyerManager {
public:
    static constexpr std::string_view MediaSourcePrefsKey = "VMR_AppsFlyer_MediaSource";
    static constexpr std::string_view CampaignPrefsKey = "VMR_AppsFlyer_Campaign";
    static constexpr std::string_view ConversionEventSentPrefsKey = "VMR_AppsFlyer_ConversionEventSent";
    static constexpr std::string_view RevenueReminderPrefsKey = "VMR_AppsFlyer_RevenueReminder";
    static constexpr std::string_view CumulativeRevenuePrefsKey = "VMR_AppsFlyer_CumulativeRevenue";
    static constexpr std::string_view ThresholdReachedPrefsKey = "VMR_AppsFlyer_CustomClientRevenueThresholdReached";

    // What the manager uses from the other services; each asked when needed.
    struct Services {
        std::shared_ptr<AppsFlyerSdk> Sdk;
        std::function<Velmora::Analytics&()> Analytics;
        std::function<Velmora::RemoteConfig&()> RemoteConfig;
        std::function<Engine::Clock::UtcTime()> InstallDate;
        std::function<std::string()> ExternalId;
        // Asks the game server for a new handshake, so it carries the changed attribution.
        std::function<void()> ForceReinit;
        std::function<Engine::GameObject*()> HostObject;
    };

    explicit AppsFlyerManager(Services services) : services(std::move(services)) {}
    ~AppsFlyerManager() override;

    // Starts the SDK once; without the configuration asset it logs an error and starts nothing, while events
    // and revenue still go to the SDK.
    void Init() override;
    void SendEvent(const std::string& name, const StringPayload& values) override;
    // One paid ad impression, in US dollars.
    void SendAdRevenue(const std::string& adProviderName, const std::string& networkName, const std::string& adUnit,
                       const std::string& adType, double revenue);

    // Empty until conversion data named them.
    std::string MediaSource() const;
    std::string Campaign() const;
    bool IsConversionDataEventSent() const;
    Decimal CumulativeRevenue() const;
    bool CustomClientRevenueThresholdReached() const;

    Engine::CallbackList<const ObjectPayload&> OnConversionDataReceived;
    Engine::CallbackList<const ObjectPayload&> OnAppOpenAttribution;
    Engine::CallbackList<const ObjectPayload&> OnDeepLinkActivated;

private:
    void CreateCallbackObject();
    void ConversionDataSuccess(const std::optional<ObjectPayload>& data);

    Services services;
    std::optional<AppsFlyerConfig> config;
    Engine::ObjectHandle<AppsFlyerConversionDataHelper> callbackObject;
    Engine::Subscription advertisingIdRefreshed;
    // The push token's polls stop with the manager.
    Engine::CancellationTokenSource uninstallTokenCancellation;
};

} // namespace Velmora
