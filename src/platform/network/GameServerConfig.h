#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "lib/Json.h"

namespace Velmora {

enum class ServerEnvironment { Production = 0, Staging = 1, Development = 2 };

struct ServerEnvironmentSettings {
    // Absolute base address of the server.
    std::string ServerUrl;
    // Key of the save signature; never logged.
    std::string SignatureKey;
};

// Where the game server is: the build's configuration asset "GameServerConfig".
struct GameServerConfig {
    static constexpr std::string_view EnvironmentOverridePrefsKey = "VMR_GameServer_EnvironmentOverride";

    std::string appId;
    ServerEnvironment environment = ServerEnvironment::Staging;
    ServerEnvironmentSettings productionEnvironment;
    ServerEnvironmentSettings stagingEnvironment;
    ServerEnvironmentSettings developmentEnvironment;

    // The installation's file "GameServerConfig.json" in the data folder when there is one, else the shipped
    // asset; none when neither exists. One that does not parse is logged and counts as none.
    static std::optional<GameServerConfig> Load();

    // The stored override when one exists, else the asset's environment; may be a number outside the three.
    int Environment() const;
    // Null for a number outside the three environments.
    const ServerEnvironmentSettings* EnvironmentSettings() const;
    // Empty when there are no environment settings.
    std::string ServerUrl() const;
    std::string SignatureKey() const;
    // False when no environment has an address.
    bool HasAnyServer() const;
};

// Members by the asset's names, the environment as its number; a missing member keeps its default.
void from_json(const Lib::Json& json, ServerEnvironmentSettings& settings);
void from_json(const Lib::Json& json, GameServerConfig& config);

} // namespace Velmora
