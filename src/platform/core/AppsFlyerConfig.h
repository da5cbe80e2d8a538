#pragma once

#include <optional>
#include <string>

namespace Velmora {

// The attribution service's keys for this build: the configuration asset "AppsFlyerConfig".
struct AppsFlyerConfig {
    std::string devKey;
    std::string appleAppId;
    bool debugEnabled = false;

    const std::string& DevKey() const { return devKey; }
    const std::string& AppleAppId() const { return appleAppId; }
    bool DebugEnabled() const { return debugEnabled; }

    // None when the build ships no asset or one that does not read as the configuration.
    static std::optional<AppsFlyerConfig> Load();
};

} // namespace Velmora
