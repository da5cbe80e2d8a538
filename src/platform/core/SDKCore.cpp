/*
 * Keeps the platform's services in static fields and connects them mostly through functions
 * instead of references. A service that needs another is handed its getter, so the other is
 * created when first asked for, a replacement is picked up at the next call, and two services that
 * need each other, such as analytics and remote configuration, can both be constructed. Start-up
 * calls InitHostObject, then WireLowerServices, then WireGameServer; the two wiring steps write
 * into the analytics and game server instances present at that moment, so replacements belong
 * before them.
 */
#include "platform/core/SDKCore.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/CrashReporter.h"
#include "engine/Delay.h"
#include "engine/Localization.h"
#include "engine/Scene.h"
#include "host/DesktopAppsFlyerSdk.h"
#include "host/DesktopFirebaseSdk.h"
#include "platform/analytics/FirebaseAnalyticsTracker.h"
#include "platform/base/Logger.h"
#include "platform/native/SupportConfig.h"
#include "platform/network/EventLogGameServer.h"
#include "platform/native/VMRScreen.h"
#include "platform/storage/JSON.h"

namespace Velmora {

SDKStats& SDKCore::Stats() { return GetOrCreate(stats); }

// The old instance is destroyed here, so a reference returned by Stats() earlier must not be kept
// across this call.
void SDKCore::SetStats(std::unique_ptr<SDKStats> service) { stats = std::move(service); }

// Passes the getter itself, so creating the remote configuration does not create the analytics.
RemoteConfig& SDKCore::RemoteConfig() { return GetOrCreate(remoteConfig, &SDKCore::Analytics); }

void SDKCore::SetRemoteConfig(std::unique_ptr<Velmora::RemoteConfig> service) { remoteConfig = std::move(service); }

Analytics& SDKCore::Analytics() { return GetOrCreate(analytics); }

AppsFlyerManager& SDKCore::AppsFlyer() {
    // This argument is built on each call but used only while the field is empty. Sdk is therefore
    // fixed when the manager is created, and another SDK must be installed before that; the
    // function members look their service up when called.
    return GetOrCreate(appsFlyer, AppsFlyerManager::Services{
                                      .Sdk = AppsFlyerSdk(),
                                      .Analytics = &SDKCore::Analytics,
                                      .RemoteConfig = &SDKCore::RemoteConfig,
                                      .InstallDate = [] { return SDKCore::Stats().InstallDate(); },
                                      .ExternalId = [] { return SDKCore::GameServer().ExternalId(); },
                                      .ForceReinit = [] { SDKCore::GameServer().ForceReinit(); },
                                      .HostObject = &SDKCore::HostObject,
                                  });
}

void SDKCore::SetAppsFlyer(std::unique_ptr<AppsFlyerManager> service) { appsFlyer = std::move(service); }

std::shared_ptr<FirebaseSdk> SDKCore::FirebaseSdk() {
    if (!firebaseSdk) {
        auto desktop = std::make_shared<Host::DesktopFirebaseSdk>();
        desktop->KeepCalls = false;
        firebaseSdk = std::move(desktop);
    }
    return firebaseSdk;
}

void SDKCore::SetFirebaseSdk(std::shared_ptr<Velmora::FirebaseSdk> sdk) { firebaseSdk = std::move(sdk); }

std::shared_ptr<AppsFlyerSdk> SDKCore::AppsFlyerSdk() {
    if (!appsFlyerSdk) {
        auto desktop = std::make_shared<Host::DesktopAppsFlyerSdk>();
        desktop->KeepCalls = false;
        appsFlyerSdk = std::move(desktop);
    }
    return appsFlyerSdk;
}

void SDKCore::SetAppsFlyerSdk(std::shared_ptr<Velmora::AppsFlyerSdk> sdk) { appsFlyerSdk = std::move(sdk); }

RewardsManager& SDKCore::Rewards() {
    return GetOrCreate(rewardsManager, &SDKCore::GameServer, &SDKCore::RetryCooldown);
}

void SDKCore::SetRewards(std::unique_ptr<RewardsManager> service) { rewardsManager = std::move(service); }

GameServer& SDKCore::GameServer() { return GetOrCreate(gameServer); }

void SDKCore::SetGameServer(std::unique_ptr<Velmora::GameServer> service) { gameServer = std::move(service); }

CloudSave& SDKCore::CloudSave() {
    // The key test is a function, so a key put into the settings after this service was created
    // still counts.
    return GetOrCreate(cloudSave, &SDKCore::GameServer, [] { return !Settings().LocalFileEncryptionKey.empty(); });
}

void SDKCore::SetCloudSave(std::unique_ptr<Velmora::CloudSave> service) { cloudSave = std::move(service); }

DataRegulationsManager& SDKCore::DataRegulations() { return GetOrCreate(dataRegulations); }

void SDKCore::SetDataRegulations(std::unique_ptr<DataRegulationsManager> service) {
    dataRegulations = std::move(service);
}

Ads::AdManager& SDKCore::Ads() { return GetOrCreate(ads); }

void SDKCore::SetAds(std::unique_ptr<Ads::AdManager> service) { ads = std::move(service); }

void SDKCore::SetAnalytics(std::unique_ptr<Velmora::Analytics> service) { analytics = std::move(service); }

SDKSettings& SDKCore::Settings() { return GetOrCreate(settings); }

Engine::GameObject* SDKCore::HostObject() { return hostObject.Get(); }

AppLifecycleHelper* SDKCore::LifecycleHelper() { return lifecycleHelper.Get(); }

// Has no guard of its own: each call makes another object and points both handles at it. The
// Initialized check in SDK::Init keeps it to one per start.
void SDKCore::InitHostObject() {
    Engine::GameObject& object = Engine::GameObject::Create("VelmoraSDK");
    object.OwnerScene().DontDestroyOnLoad(object);
    hostObject = object;
    lifecycleHelper = object.AddComponent<AppLifecycleHelper>();
}

void SDKCore::WireLowerServices() {
    // These sources run when a lower service asks, so registering them creates no settings, remote
    // configuration or game server yet.
    JSON::SetKeySecretSource([] { return SDKCore::Settings().LocalFileEncryptionKey; });
    JSON::SetMoveSerializedFilesSource([] { return SDKCore::RemoteConfig().GetBool("json_move_serialized_files"); });
    VMRScreen::SetRemoteConfigSource([] { return &SDKCore::RemoteConfig(); });
    SupportConfig::ExternalIdSource = [] { return SDKCore::GameServer().ExternalId(); };
    SupportConfig::CurrentLanguageSource = [] { return Engine::LocalizationManager::CurrentLanguage(); };
    // Creates the analytics if needed and fills in that instance; one installed later gets none of
    // these services from here.
    Velmora::Analytics::TrackerServices& trackers = Analytics().Services;
    // Handed over as the instance of this moment, unlike AppsFlyer on the next line, whose manager
    // is not created until a tracker asks for it.
    trackers.Firebase = FirebaseSdk();
    // The return type must be spelled out: without it the lambda would return by value instead of
    // referring to the shared manager.
    trackers.AppsFlyer = []() -> IAppsFlyerManager& { return SDKCore::AppsFlyer(); };
    trackers.RemoteSettings.TextArray = [](std::string_view key) {
        return SDKCore::RemoteConfig().GetObjectsArray<std::string>(key);
    };
    trackers.RemoteSettings.Text = [](std::string_view key) { return SDKCore::RemoteConfig().GetString(key); };
    // Each is looked up at use: the locator may replace the services.
    VelmoraAnalyticsTracker::Services& eventLog = Analytics().Services.EventLog;
    // Inside this class the bare name GameServer means the getter, so the type needs its
    // namespace.
    eventLog.Server = std::make_shared<EventLogGameServer>([]() -> Velmora::GameServer& { return GameServer(); });
    eventLog.SessionNumber = [] { return Stats().SessionCount(); };
    eventLog.GetInt = [](std::string_view key, int32_t defaultValue) {
        return RemoteConfig().GetIntWithExplicitDefaultValue(key, defaultValue);
    };
    eventLog.GetBool = [](std::string_view key, bool defaultValue) {
        return RemoteConfig().GetBoolWithExplicitDefaultValue(key, defaultValue);
    };
}

void SDKCore::WireGameServer() {
    GameServerCollaborators collaborators;
    collaborators.InstallDate = [] { return SDKCore::Stats().InstallDate(); };
    collaborators.SessionNumber = [] { return SDKCore::Stats().SessionCount(); };
    // The stored texts, empty while no conversion data named them.
    collaborators.Attribution = [] {
        const AppsFlyerManager& attribution = SDKCore::AppsFlyer();
        return AttributionData{attribution.MediaSource(), attribution.Campaign()};
    };
    collaborators.Analytics = [] { return &SDKCore::Analytics(); };
    collaborators.RemoteConfig = [] { return &SDKCore::RemoteConfig(); };
    collaborators.RetryCooldown = &SDKCore::RetryCooldown;
    collaborators.CloudSaveInit = [](const std::optional<CloudSaveProgress>& progress) {
        SDKCore::CloudSave().Init(progress);
    };
    // Goes to the current instance only. The two handlers below look the game server up at each
    // event and so follow a replacement.
    GameServer().SetCollaborators(std::move(collaborators));
    // Reacts to the end of a pause and, below, to gained focus, not to their opposites. A return
    // to the app that raises both events calls Reinit twice.
    resumed = LifecycleHelper()->OnApplicationPauseEvent.Add([](bool paused, float) {
        if (!paused)
            SDKCore::GameServer().Reinit();
    });
    focused = LifecycleHelper()->OnApplicationFocusEvent.Add([](bool hasFocus) {
        if (hasFocus)
            SDKCore::GameServer().Reinit();
    });
}

bool SDKCore::Initialized() { return initialized; }

void SDKCore::SetInitialized(bool value) { initialized = value; }

void SDKCore::SetCrashMetadata(std::string_view key, std::string_view value) {
    Engine::CrashReporter::SetCustomKey(key, value);
}

void SDKCore::Log(std::string_view message) { Logger::Log(message); }

void SDKCore::LogError(std::string_view message) { Logger::LogError(message); }

Engine::Task<void> SDKCore::RetryCooldown(float seconds, float maxCooldown, Engine::CancellationToken cancellation) {
    // Float product, truncated toward zero; clamped so a huge or NaN value cannot overflow the conversion.
    const float product = cooldownScale * std::min(seconds, maxCooldown);
    // NaN is tested first because clamp would let it through. The upper bound is the largest float
    // below 2^31; INT_MAX itself would round up to 2147483648, which does not fit an int. At scale
    // 1000, 5 seconds with a maximum of 3 gives 3000.
    const int milliseconds =
        std::isnan(product) ? 0 : static_cast<int>(std::clamp(product, static_cast<float>(INT_MIN), 2147483520.0f));
    // The caller cannot tell a cancelled wait from a full one by the task, so it has to check its
    // own token before retrying.
    try {
        co_await Engine::Delay(milliseconds, cancellation);
    } catch (...) {
        // Cancellation and faults alike end the wait normally.
    }
}

void SDKCore::UnitTestCleanup() {
    // The sources given to JSON and SupportConfig are not cleared here; they look services up when
    // called, so they hold on to none of the dropped ones.
    settings.reset();
    stats.reset();
    remoteConfig.reset();
    // The density follows the dropped configuration's updates until it is read again.
    VMRScreen::UnitTestCleanup();
    analytics.reset();
    cloudSave.reset();
    appsFlyer.reset();
    firebaseSdk.reset();
    appsFlyerSdk.reset();
    FirebaseAnalyticsTracker::UnitTestCleanup();
    gameServer.reset();
    ads.reset();
    // Null when no host object was made. The object is still needed after Destroy to reach its
    // scene, so the flush has to come second.
    if (Engine::GameObject* object = hostObject.Get()) {
        object->Destroy();
        object->OwnerScene().FlushDestroyed();
    }
    // Lets SDK::Init run again in the next test.
    initialized = false;
    // Stays at this value for later tests too: a 5 second cool-down then waits 500 ms.
    cooldownScale = 100.0f;
}

} // namespace Velmora
