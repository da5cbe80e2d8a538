#include "platform/core/SDKCore.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/CrashReporter.h"
#include "engine/Delay.h"
#include "platform/base/Logger.h"
#include "platform/native/VMRScreen.h"
#include "platform/storage/JSON.h"

namespace Velmora {

namespace {

// JSON reads its file key's secret and its move switch from the settings and the remote configuration held
// here, and the screen density its overrides from that configuration; handed in as the program loads, so no
// file is written before.
[[maybe_unused]] const bool jsonWired = [] {
    JSON::SetKeySecretSource([] { return SDKCore::Settings().LocalFileEncryptionKey; });
    JSON::SetMoveSerializedFilesSource([] { return SDKCore::RemoteConfig().GetBool("json_move_serialized_files"); });
    VMRScreen::SetRemoteConfigSource([] { return &SDKCore::RemoteConfig(); });
    return true;
}();

} // namespace

RemoteConfig& SDKCore::RemoteConfig() { return GetOrCreate(remoteConfig, &SDKCore::Analytics); }

void SDKCore::SetRemoteConfig(std::unique_ptr<Velmora::RemoteConfig> service) { remoteConfig = std::move(service); }

Analytics& SDKCore::Analytics() { return GetOrCreate(analytics); }

Ads::AdManager& SDKCore::Ads() { return GetOrCreate(ads); }

void SDKCore::SetAds(std::unique_ptr<Ads::AdManager> service) { ads = std::move(service); }

void SDKCore::SetAnalytics(std::unique_ptr<Velmora::Analytics> service) { analytics = std::move(service); }

SDKSettings& SDKCore::Settings() { return GetOrCreate(settings); }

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
    const int milliseconds =
        std::isnan(product) ? 0 : static_cast<int>(std::clamp(product, static_cast<float>(INT_MIN), 2147483520.0f));
    try {
        co_await Engine::Delay(milliseconds, cancellation);
    } catch (...) {
        // Cancellation and faults alike end the wait normally.
    }
}

void SDKCore::UnitTestCleanup() {
    settings.reset();
    remoteConfig.reset();
    // The density follows the dropped configuration's updates until it is read again.
    VMRScreen::UnitTestCleanup();
    analytics.reset();
    ads.reset();
    initialized = false;
    cooldownScale = 100.0f;
}

} // namespace Velmora
