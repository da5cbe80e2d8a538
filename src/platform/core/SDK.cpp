#include "platform/core/SDK.h"

#include "platform/base/Logger.h"
#include "platform/core/SDKCore.h"

namespace Velmora {

RemoteConfig& SDK::RemoteConfig() { return SDKCore::RemoteConfig(); }

void SDK::SetRemoteConfig(std::unique_ptr<Velmora::RemoteConfig> service) {
    SDKCore::SetRemoteConfig(std::move(service));
}

Analytics& SDK::Analytics() { return SDKCore::Analytics(); }

void SDK::SetAnalytics(std::unique_ptr<Velmora::Analytics> service) { SDKCore::SetAnalytics(std::move(service)); }

Ads::AdManager& SDK::Ads() { return SDKCore::Ads(); }

void SDK::SetAds(std::unique_ptr<Ads::AdManager> service) { SDKCore::SetAds(std::move(service)); }

SDKSettings& SDK::Settings() { return SDKCore::Settings(); }

bool SDK::Initialized() { return SDKCore::Initialized(); }

void SDK::SetCrashMetadata(std::string_view key, std::string_view value) { SDKCore::SetCrashMetadata(key, value); }

void SDK::Log(std::string_view message) { Logger::Log(message); }

void SDK::LogError(std::string_view message) { Logger::LogError(message); }

Engine::Task<void> SDK::RetryCooldown(float seconds, float maxCooldown, Engine::CancellationToken cancellation) {
    return SDKCore::RetryCooldown(seconds, maxCooldown, std::move(cancellation));
}

void SDK::UnitTestCleanup() { SDKCore::UnitTestCleanup(); }

} // namespace Velmora
