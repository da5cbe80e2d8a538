#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/analytics/AnalyticsTracker.h"
#include "platform/analytics/IAppsFlyerManager.h"

namespace Velmora {

// Forwards the events named in the remote allow-list to the attribution service, by name only.
class AppsFlyerAnalyticsTracker : public AnalyticsTracker {
public:
    // The remote settings the allow-list is read from, once, at Init.
    struct RemoteSettings {
        std::function<std::optional<std::vector<std::string>>(std::string_view key)> TextArray;
        std::function<std::optional<std::string>(std::string_view key)> Text;
    };

    AppsFlyerAnalyticsTracker(std::function<IAppsFlyerManager&()> manager, RemoteSettings remoteSettings)
        : manager(std::move(manager)), remoteSettings(std::move(remoteSettings)) {}

    // Starts the attribution manager, then reads the allow-list: the array "appsflyer_event_allowlist", else
    // the text "appsflyer_event_whitelist" split at every "," as it stands; else nothing is forwarded.
    // Throws std::logic_error without a manager.
    void Init() override;

protected:
    // "_" and " " trimmed from both ends, the other spaces made "_", every "'" removed.
    std::string AdaptEventName(const std::string& eventName) override;
    // Only when the allow-list holds the name in lower case; the service gets the name in its own case.
    void LogEventImplementation(const Event& e, std::optional<Engine::Clock::UtcTime> customTimestamp) override;

private:
    std::function<IAppsFlyerManager&()> manager;
    RemoteSettings remoteSettings;
    std::set<std::string> eventWhitelist;
};

} // namespace Velmora
