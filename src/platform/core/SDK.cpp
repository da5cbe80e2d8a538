/*
 * Runs the platform's start-up and otherwise passes calls on to SDKCore or the logger. Init
 * creates the host object and wires the lower services, then initialises storage, statistics,
 * analytics, the game server, ads, rewards and push in that order, and ends with the start-up
 * events and crash keys. Later steps rely on earlier ones: the first-start and version events read
 * what Stats().Init() has just worked out. Init takes each service from its getter, so a
 * replacement must be installed beforehand to be the one initialised.
 */
#include "platform/core/SDK.h"

#include "engine/Clock.h"
#include "engine/CrashReporter.h"
#include "engine/FireAndForget.h"
#include "engine/Routine.h"
#include "engine/SystemInfo.h"
#include "platform/base/Logger.h"
#include "platform/core/DummyPushNotifications.h"
#include "platform/core/SDKCore.h"
#include "platform/native/FileSystem.h"
#include "platform/native/IDFAHelper.h"
#include "platform/native/StartupTime.h"
#include "platform/storage/Storage.h"

namespace Velmora {

namespace {

// For the life of the process: empties the daily store when the local date changes.
Engine::Routine CheckDailyStorageEverySecond() {
    for (;;) {
        // Checked before the wait, so the first check does not lag a second behind the routine's
        // start.
        Storage::CheckDailyStorage();
        co_await Engine::WaitForSecondsRealtime(1);
    }
}

} // namespace

SDKStats& SDK::Stats() { return SDKCore::Stats(); }

void SDK::SetStats(std::unique_ptr<SDKStats> service) { SDKCore::SetStats(std::move(service)); }

RemoteConfig& SDK::RemoteConfig() { return SDKCore::RemoteConfig(); }

void SDK::SetRemoteConfig(std::unique_ptr<Velmora::RemoteConfig> service) {
    SDKCore::SetRemoteConfig(std::move(service));
}

Analytics& SDK::Analytics() { return SDKCore::Analytics(); }

void SDK::SetAnalytics(std::unique_ptr<Velmora::Analytics> service) { SDKCore::SetAnalytics(std::move(service)); }

RewardsManager& SDK::Rewards() { return SDKCore::Rewards(); }

void SDK::SetRewards(std::unique_ptr<RewardsManager> service) { SDKCore::SetRewards(std::move(service)); }

GameServer& SDK::GameServer() { return SDKCore::GameServer(); }

void SDK::SetGameServer(std::unique_ptr<Velmora::GameServer> service) { SDKCore::SetGameServer(std::move(service)); }

DataRegulationsManager& SDK::DataRegulations() { return SDKCore::DataRegulations(); }

void SDK::SetDataRegulations(std::unique_ptr<DataRegulationsManager> service) {
    SDKCore::SetDataRegulations(std::move(service));
}

Ads::AdManager& SDK::Ads() { return SDKCore::Ads(); }

void SDK::SetAds(std::unique_ptr<Ads::AdManager> service) { SDKCore::SetAds(std::move(service)); }

PushNotifications::IPushNotifications& SDK::PushNotifications() {
    // Also taken after SetPushNotifications was given null, so the returned reference is valid
    // until the next set.
    if (!pushNotifications)
        pushNotifications = std::make_unique<PushNotifications::DummyPushNotifications>();
    return *pushNotifications;
}

void SDK::SetPushNotifications(std::unique_ptr<PushNotifications::IPushNotifications> service) {
    // Destroys the service held so far; a reference taken from PushNotifications() earlier must
    // not be used after this.
    pushNotifications = std::move(service);
}

Engine::GameObject* SDK::HostObject() { return SDKCore::HostObject(); }

AppLifecycleHelper* SDK::LifecycleHelper() { return SDKCore::LifecycleHelper(); }

SDKSettings& SDK::Settings() { return SDKCore::Settings(); }

bool SDK::Initialized() { return SDKCore::Initialized(); }

void SDK::Init(std::optional<GameServerConfig> config) {
    if (Initialized()) {
        Logger::LogError("[VMRSDK] Already initialized");
        return;
    }
    Logger::Log("[VMRSDK] Init");
    // Set before the steps run, so a second call is turned away even when it comes from inside one
    // of them.
    SDKCore::SetInitialized(true);
    // Must precede the daily check and WireGameServer, which both use LifecycleHelper() without a
    // null test.
    SDKCore::InitHostObject();
    SDKCore::WireLowerServices();
    Storage::Init();
    LifecycleHelper()->StartRoutine(CheckDailyStorageEverySecond());
    // Counts this start. FirstStartup() tests for a count of exactly 1, so the events further down
    // would be wrong if they were logged before it.
    Stats().Init();
    Analytics().Init();
    // The collaborators have to be in place before the game server's Init, which follows.
    SDKCore::WireGameServer();
    GameServer().Init(std::move(config));
    Ads().Init();
    Rewards().Init();
    PushNotifications().Init();
    LogStartupTime();
    SDKStats& stats = Stats();
    Analytics().LogIfAppFirstStartup(stats.FirstStartup());
    // Passes the function that fetches the advertising id, not a fetched id, so start-up does not
    // wait for it here.
    Engine::FireAndForget(Analytics().LogAdTrackingStatus(stats.FirstStartup(), &IDFAHelper::GetAsync));
    Analytics().LogIfAppUpdated(stats.PrevAppVersion(), stats.AppVersion());
    Engine::FireAndForget(SetDefaultCrashMetadata());
}

void SDK::LogStartupTime() {
    // Without a recorded process start there is nothing to measure from, so no event is logged.
    if (!StartupTime::Initialized())
        return;
    // Seconds become whole milliseconds with the fraction dropped: 1.2345 s gives 1234.
    const auto engineMilliseconds = static_cast<int64_t>(Engine::Clock::RealtimeSinceStartup() * 1000);
    Analytics().LogAppStartTime(StartupTime::GetTimeFromStartup(), engineMilliseconds,
                                StartupTime::GetTimeFromStartupSysctl(), Stats().FirstStartup());
}

Engine::Task<void> SDK::SetDefaultCrashMetadata() {
    SetCrashMetadata("external_id", GameServer().ExternalId());
    SetCrashMetadata("idfv", Engine::SystemInfo::DeviceUniqueIdentifier());
    // The engine's reporter only: the crash SDK takes no disk facts.
    Engine::CrashReporter::SetCustomKey("total_disk_space", FileSystem::GetTotalDiskSpacePretty());
    Engine::CrashReporter::SetCustomKey("free_disk_space", FileSystem::GetFreeDiskSpacePretty());
    // Comes last because the await may suspend; the keys above are set by then and do not depend
    // on the answer.
    SetCrashMetadata("idfa", co_await IDFAHelper::GetAsync());
}

void SDK::SetCrashMetadata(std::string_view key, std::string_view value) { SDKCore::SetCrashMetadata(key, value); }

void SDK::Log(std::string_view message) { Logger::Log(message); }

void SDK::LogError(std::string_view message) { Logger::LogError(message); }

Engine::Task<void> SDK::RetryCooldown(float seconds, float maxCooldown, Engine::CancellationToken cancellation) {
    return SDKCore::RetryCooldown(seconds, maxCooldown, std::move(cancellation));
}

void SDK::UnitTestCleanup() { SDKCore::UnitTestCleanup(); }

} // namespace Velmora
