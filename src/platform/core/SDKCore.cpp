#include "platform/core/SDKCore.h"

#include "platform/core/Logger.h"

namespace Velmora {

Analytics& SDKCore::Analytics() { return GetOrCreate(analytics); }

void SDKCore::SetAnalytics(std::unique_ptr<Velmora::Analytics> service) { analytics = std::move(service); }

SDKSettings& SDKCore::Settings() { return GetOrCreate(settings); }

bool SDKCore::Initialized() { return initialized; }

void SDKCore::SetInitialized(bool value) { initialized = value; }

void SDKCore::Log(std::string_view message) { Logger::Log(message); }

void SDKCore::LogError(std::string_view message) { Logger::LogError(message); }

void SDKCore::UnitTestCleanup() {
    settings.reset();
    analytics.reset();
    initialized = false;
    cooldownScale = 100.0f;
}

} // namespace Velmora
