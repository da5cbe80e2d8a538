#pragma once

#include <memory>
#include <utility>

#include "engine/CancellationToken.h"
#include "engine/GameObject.h"
#include "engine/ObjectHandle.h"
#include "engine/Task.h"
#include "platform/analytics/Analytics.h"
#include "platform/analytics/AppsFlyerSdk.h"
#include "platform/analytics/FirebaseSdk.h"
#include "platform/config/RemoteConfig.h"
#include "platform/base/SDKSettings.h"
#include "platform/core/AdManager.h"
#include "platform/core/AppLifecycleHelper.h"
#include "platform/core/AppsFlyerManager.h"
#include "platform/core/DataRegulationsManager.h"
#include "platform/network/CloudSave.h"
#include "platform/network/GameServer.h"
#include "platform/network/RewardsManager.h"
#include "platform/core/SDKStats.h"

namespace Velmora {

// The service locator behind SDK. Each getter creates its service on first access and keeps it for the
// process; the setter installs a caller's instance instead (installing none makes the next read create one).
// Main thread only, so no locks.
//
// A service is added as one field, one getter (GetOrCreate) and one setter, and is forgotten in
// UnitTestCleanup unless it must outlive a test.
class SDKCore {
public:
    SDKCore() = delete;

    static SDKStats& Stats();
    static void SetStats(std::unique_ptr<SDKStats> service);

    static Velmora::RemoteConfig& RemoteConfig();
    static void SetRemoteConfig(std::unique_ptr<Velmora::RemoteConfig> service);

    static Velmora::Analytics& Analytics();
    static void SetAnalytics(std::unique_ptr<Velmora::Analytics> service);

    static AppsFlyerManager& AppsFlyer();
    static void SetAppsFlyer(std::unique_ptr<AppsFlyerManager> service);

    // The outside analytics and attribution SDKs: the desktop's stand-ins until others are installed.
    static std::shared_ptr<Velmora::FirebaseSdk> FirebaseSdk();
    static void SetFirebaseSdk(std::shared_ptr<Velmora::FirebaseSdk> sdk);
    static std::shared_ptr<Velmora::AppsFlyerSdk> AppsFlyerSdk();
    static void SetAppsFlyerSdk(std::shared_ptr<Velmora::AppsFlyerSdk> sdk);

    // Acknowledges through the game server of the moment, waiting RetryCooldown between failures.
    static RewardsManager& Rewards();
    static void SetRewards(std::unique_ptr<RewardsManager> service);

    // Uploads to the game server of the moment; files are encrypted while the settings hold a file key.
    static Velmora::CloudSave& CloudSave();
    static void SetCloudSave(std::unique_ptr<Velmora::CloudSave> service);

    // Created without a configuration; the start-up hands it one.
    static Velmora::GameServer& GameServer();
    static void SetGameServer(std::unique_ptr<Velmora::GameServer> service);

    static DataRegulationsManager& DataRegulations();
    static void SetDataRegulations(std::unique_ptr<DataRegulationsManager> service);

    // A plain ad manager until one is installed.
    static Velmora::Ads::AdManager& Ads();
    static void SetAds(std::unique_ptr<Velmora::Ads::AdManager> service);

    static SDKSettings& Settings();

    // The platform's scene object "VelmoraSDK", which survives scene loads, and its lifecycle component; null
    // until InitHostObject ran.
    static Engine::GameObject* HostObject();
    static AppLifecycleHelper* LifecycleHelper();
    static void InitHostObject();
    // Hands the lower services what they read from above them (the file key's secret, the remote switches, the
    // player's id and language for the support mail, the analytics trackers' services and the event log's server),
    // before the start-up writes any file.
    static void WireLowerServices();
    // Hands the game server what it reads from the services above it, and renews its session on resume and
    // focus; after InitHostObject.
    static void WireGameServer();

    static bool Initialized();
    static void SetInitialized(bool value);

    // Sets the key on the engine's crash reporter. No crash-reporting SDK is present on this platform, so
    // there is no second copy of the key to set.
    static void SetCrashMetadata(std::string_view key, std::string_view value);

    static void Log(std::string_view message);
    static void LogError(std::string_view message);

    // Waits cooldownScale x min(seconds, maxCooldown) milliseconds of real time, or until cancelled; never
    // faults, so a cancelled cool-down simply ends early.
    static Engine::Task<void> RetryCooldown(float seconds, float maxCooldown,
                                            Engine::CancellationToken cancellation = {});

    // Back to the unstarted state, with every later cool-down shortened to a tenth. The reward and
    // data-regulations managers stay.
    static void UnitTestCleanup();

private:
    // A constructor that throws leaves the field empty, so the next access tries again.
    template <typename T, typename... Collaborators>
    static T& GetOrCreate(std::unique_ptr<T>& field, Collaborators&&... collaborators) {
        if (!field) {
            field = std::make_unique<T>(std::forward<Collaborators>(collaborators)...);
        }
        return *field;
    }

    static inline std::unique_ptr<SDKStats> stats;
    static inline std::unique_ptr<Velmora::RemoteConfig> remoteConfig;
    static inline std::unique_ptr<Velmora::Analytics> analytics;
    static inline std::unique_ptr<AppsFlyerManager> appsFlyer;
    static inline std::shared_ptr<Velmora::FirebaseSdk> firebaseSdk;
    static inline std::shared_ptr<Velmora::AppsFlyerSdk> appsFlyerSdk;
    static inline std::unique_ptr<RewardsManager> rewardsManager;
    static inline std::unique_ptr<Velmora::GameServer> gameServer;
    static inline std::unique_ptr<Velmora::CloudSave> cloudSave;
    static inline std::unique_ptr<DataRegulationsManager> dataRegulations;
    static inline Engine::ObjectHandle<Engine::GameObject> hostObject;
    static inline Engine::ObjectHandle<AppLifecycleHelper> lifecycleHelper;
    static inline Engine::Subscription resumed;
    static inline Engine::Subscription focused;
    static inline std::unique_ptr<Velmora::Ads::AdManager> ads;
    static inline std::unique_ptr<SDKSettings> settings;
    static inline bool initialized = false;
    // Milliseconds per second of retry cool-down.
    static inline float cooldownScale = 1000.0f;
};

} // namespace Velmora
