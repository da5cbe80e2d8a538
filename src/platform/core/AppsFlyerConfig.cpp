/*
 * Reads the configuration asset into a struct, treating a missing or malformed one as none.
 */
#include "platform/core/AppsFlyerConfig.h"

#include "engine/Resources.h"

namespace Velmora {

std::optional<AppsFlyerConfig> AppsFlyerConfig::Load() {
    const std::optional<nlohmann::json> asset = Engine::Resources::LoadJson("AppsFlyerConfig");
    if (!asset || !asset->is_object())
        return std::nullopt;
    // A missing key takes its default, but a key of the wrong type, such as a numeric devKey,
    // throws and discards the whole configuration.
    try {
        return AppsFlyerConfig{asset->value("devKey", std::string()), asset->value("appleAppId", std::string()),
                               asset->value("debugEnabled", false)};
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

} // namespace Velmora
