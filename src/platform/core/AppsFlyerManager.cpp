/*
 * Connects the attribution SDK to the rest of the platform. Init loads the configuration, creates
 * the scene object that receives the SDK's callbacks and then starts the SDK. Conversion data
 * arriving there is compared with the attribution kept in the preferences, and a change triggers a
 * new handshake. Ad revenue takes a separate path, with its running totals also kept in the
 * preferences so that they carry over between starts.
 */
#include "platform/core/AppsFlyerManager.h"

#include <chrono>
#include <fmt/format.h>

#include "engine/FireAndForget.h"
#include "engine/PlayerPrefs.h"
#include "platform/analytics/AnalyticEvents.h"
#include "platform/base/Logger.h"
#include "platform/native/IDFAHelper.h"
#include "platform/native/PushTokenUtils.h"
#include "platform/storage/PlayerPrefsEx.h"

namespace Velmora {

namespace {

using Engine::PlayerPrefs;

// Up to ten one-second polls for the push token.
constexpr int PushTokenAttempts = 10;

// The coroutine holds its own shared pointer, so the SDK stays alive during the polls even if the
// manager is destroyed meanwhile.
Engine::Task<void> RegisterUninstallToken(std::shared_ptr<AppsFlyerSdk> sdk, Engine::CancellationToken cancellation) {
    const std::optional<std::string> token =
        co_await PushTokenUtils::GetAndroidPushToken(PushTokenAttempts, std::move(cancellation));
    if (token && !token->empty())
        sdk->UpdateUninstallToken(*token);
}

// A value as the attribution's texts read it: a text as it stands, a missing or null value as empty text.
std::string Text(const ObjectPayload& data, const std::string& key) {
    const auto found = data.find(key);
    if (found == data.end() || found->second.is_null())
        return {};
    // Other JSON types are written as JSON text, so the number 42 becomes "42".
    return found->second.is_string() ? found->second.get<std::string>() : found->second.dump();
}

std::string Describe(const std::optional<ObjectPayload>& data) {
    std::string text = "[VMRSDK][AppsFlyer] ConversionDataSuccess\n";
    if (!data)
        return text + "NULL";
    for (const auto& [key, value] : *data)
        text += fmt::format("{} -> {}\n", key, value.is_string() ? value.get<std::string>() : value.dump());
    return text;
}

// A JSON null gives the default here, whereas GetFloat would turn it into 0.
double RemoteNumber(RemoteConfig& remoteConfig, std::string_view key, double defaultValue) {
    return remoteConfig.GetObject<double>(key).value_or(defaultValue);
}

} // namespace

AppsFlyerManager::~AppsFlyerManager() {
    uninstallTokenCancellation.Cancel();
    // The scene may outlive the manager: a late callback must not reach it.
    if (AppsFlyerConversionDataHelper* helper = callbackObject.Get()) {
        helper->ConversionDataSuccess = nullptr;
        helper->AppOpenAttribution = nullptr;
        helper->DeepLinking = nullptr;
        helper->Object().Destroy();
    }
}

void AppsFlyerManager::Init() {
    config = AppsFlyerConfig::Load();
    if (!config) {
        Logger::LogError("[VMRSDK][AppsFlyer] Failed to load AppsFlyerConfig");
        return;
    }
    // Must come before Initialise, which is handed the callback object. The user id, deep links
    // and authorization wait are likewise set up before Start.
    CreateCallbackObject();
    AppsFlyerSdk& sdk = *services.Sdk;
    sdk.SetDebugLogging(config->DebugEnabled());
    sdk.SetCustomerUserId(services.ExternalId());
    sdk.Initialise(config->DevKey(), config->AppleAppId(), callbackObject);
    sdk.SubscribeToDeepLinks();
    sdk.WaitForTrackingAuthorization(
        services.RemoteConfig().GetIntWithExplicitDefaultValue("appsflyer_att_timeout", 60));
    sdk.Start();
    // Reached only with a loaded configuration; without one, neither the opt-in event nor the
    // uninstall token is set up.
    advertisingIdRefreshed = IDFAHelper::ForceRefreshed.Add([this] { SendEvent("user_att_opt_in", {}); });
    Engine::FireAndForget(RegisterUninstallToken(services.Sdk, uninstallTokenCancellation.Token()));
}

void AppsFlyerManager::CreateCallbackObject() {
    Engine::GameObject& object = Engine::GameObject::Create("AppsFlyerConversionDataHelper", services.HostObject());
    auto& helper = object.AddComponent<AppsFlyerConversionDataHelper>();
    helper.Sdk = services.Sdk;
    // The handlers capture this, which is why the destructor clears them.
    helper.ConversionDataSuccess = [this](const std::optional<ObjectPayload>& data) { ConversionDataSuccess(data); };
    helper.AppOpenAttribution = [this](const std::optional<ObjectPayload>& data) {
        if (data)
            OnAppOpenAttribution.Raise(*data);
    };
    helper.DeepLinking = [this](const ObjectPayload& deepLink) { OnDeepLinkActivated.Raise(deepLink); };
    callbackObject = helper;
}

void AppsFlyerManager::ConversionDataSuccess(const std::optional<ObjectPayload>& data) {
    if (config && config->DebugEnabled())
        Logger::Log(Describe(data));
    if (!data)
        return;
    const std::string mediaSource = Text(*data, "media_source");
    const std::string campaign = Text(*data, "campaign");
    const std::string siteId = Text(*data, "af_siteid");
    if (!IsConversionDataEventSent()) {
        // The flag is stored before the event is logged, so later deliveries, including those
        // after a restart, do not log it again.
        PlayerPrefs::SetInt(ConversionEventSentPrefsKey, 1);
        services.Analytics().LogEvent(
            AnalyticEvents::AppsFlyerConversionData,
            ObjectPayload{{"source", mediaSource}, {"campaign", campaign}, {"site_id", siteId}});
    }
    const std::string oldMediaSource = MediaSource();
    const std::string oldCampaign = Campaign();
    // Unset preferences read as empty text, so first data naming neither source nor campaign
    // counts as unchanged. Repeated identical data causes no further handshake.
    if (mediaSource != oldMediaSource || campaign != oldCampaign) {
        Logger::Log(fmt::format("[VMRSDK][AppsFlyer] Attribution data changed \"{}\" -> \"{}\", \"{}\" -> \"{}\"",
                                oldMediaSource, mediaSource, oldCampaign, campaign));
        // Both values are stored before ForceReinit, so a handshake that reads MediaSource and
        // Campaign gets the new ones.
        PlayerPrefs::SetString(MediaSourcePrefsKey, mediaSource);
        PlayerPrefs::SetString(CampaignPrefsKey, campaign);
        services.ForceReinit();
    }
    // Raised for unchanged data too, and after the preferences are updated, so listeners can
    // already read the new attribution.
    OnConversionDataReceived.Raise(*data);
}

void AppsFlyerManager::SendEvent(const std::string& name, const StringPayload& values) {
    services.Sdk->SendEvent(name, values);
}

void AppsFlyerManager::SendAdRevenue(const std::string& /*adProviderName*/, const std::string& /*networkName*/,
                                     const std::string& /*adUnit*/, const std::string& /*adType*/, double revenue) {
    RemoteConfig& remoteConfig = services.RemoteConfig();
    // Counted in hours, because the ratio is 3600 seconds. With the default timeframe of 24, an
    // impression at exactly 24 hours still counts; a later one returns before touching any stored
    // total.
    const std::chrono::duration<double, std::ratio<3600>> sinceInstall =
        Engine::Clock::UtcNow() - services.InstallDate();
    if (sinceInstall.count() > RemoteNumber(remoteConfig, "appsflyer_client_ad_revenue_timeframe", 24.0))
        return;
    // Amounts too small for five decimals are carried over, not lost. With 0.000005 left over, a
    // revenue of 0.000017 makes 0.000022: 0.00002 is reported and 0.000002 is stored for the next
    // impression.
    const Decimal total = Decimal::FromDouble(revenue) + PlayerPrefsEx::GetDecimal(RevenueReminderPrefsKey, "0.0");
    const Decimal value = total.Floor(5);
    PlayerPrefsEx::SetDecimal(RevenueReminderPrefsKey, total - value);
    // The cumulative sum stops growing once the threshold flag is set, so the threshold event is
    // not sent again. With the default of 50, a sum of 49.99 plus 0.02 gives 50.01 and sends it.
    if (!CustomClientRevenueThresholdReached()) {
        const Decimal cumulative = CumulativeRevenue() + value;
        PlayerPrefsEx::SetDecimal(CumulativeRevenuePrefsKey, cumulative);
        const Decimal threshold =
            Decimal::FromDouble(RemoteNumber(remoteConfig, "appsflyer_client_ad_revenue_threshold", 50.0));
        if (cumulative >= threshold) {
            SendEvent("CustomClientRevenueThresholdReached", {});
            PlayerPrefs::SetInt(ThresholdReachedPrefsKey, 1);
        }
    }
    // Sends the floored value, not the raw revenue, because the remainder is counted with a later
    // impression.
    SendEvent("client_ad_revenue", {{"af_currency", "USD"}, {"af_revenue", value.ToFixed(5)}});
}

std::string AppsFlyerManager::MediaSource() const { return PlayerPrefs::GetString(MediaSourcePrefsKey, ""); }

std::string AppsFlyerManager::Campaign() const { return PlayerPrefs::GetString(CampaignPrefsKey, ""); }

bool AppsFlyerManager::IsConversionDataEventSent() const {
    return PlayerPrefs::GetInt(ConversionEventSentPrefsKey, 0) == 1;
}

Decimal AppsFlyerManager::CumulativeRevenue() const {
    return PlayerPrefsEx::GetDecimal(CumulativeRevenuePrefsKey, "0.0");
}

bool AppsFlyerManager::CustomClientRevenueThresholdReached() const {
    return PlayerPrefs::GetInt(ThresholdReachedPrefsKey, 0) == 1;
}

} // namespace Velmora
