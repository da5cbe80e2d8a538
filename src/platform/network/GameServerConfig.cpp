#include "platform/network/GameServerConfig.h"

#include <array>

#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "platform/base/Logger.h"

namespace Velmora {

namespace {

constexpr std::string_view AssetName = "GameServerConfig";

} // namespace

void from_json(const Lib::Json& json, ServerEnvironmentSettings& settings) {
    settings.ServerUrl = json.value("ServerUrl", std::string());
    settings.SignatureKey = json.value("SignatureKey", std::string());
}

void from_json(const Lib::Json& json, GameServerConfig& config) {
    config.appId = json.value("appId", std::string());
    config.environment = static_cast<ServerEnvironment>(json.value("environment", 1));
    config.productionEnvironment = json.value("productionEnvironment", ServerEnvironmentSettings{});
    config.stagingEnvironment = json.value("stagingEnvironment", ServerEnvironmentSettings{});
    config.developmentEnvironment = json.value("developmentEnvironment", ServerEnvironmentSettings{});
}

std::optional<GameServerConfig> GameServerConfig::Load() {
    static constexpr std::array<std::string_view, 1> extensions{".json"};
    // Quiet when absent: the game server reports the missing configuration itself.
    if (!Engine::Resources::Exists(AssetName, extensions))
        return std::nullopt;
    const std::optional<std::string> text = Engine::Resources::LoadText(AssetName);
    if (!text)
        return std::nullopt;
    try {
        return Lib::ParseJsonOrThrow(*text).get<GameServerConfig>();
    } catch (const std::exception& error) {
        Logger::LogError(std::string("[VMRSDK][GameServer] Failed to read the configuration: ") + error.what());
        return std::nullopt;
    }
}

int GameServerConfig::Environment() const {
    return Engine::PlayerPrefs::HasKey(EnvironmentOverridePrefsKey)
               ? Engine::PlayerPrefs::GetInt(EnvironmentOverridePrefsKey)
               : static_cast<int>(environment);
}

const ServerEnvironmentSettings* GameServerConfig::EnvironmentSettings() const {
    switch (static_cast<ServerEnvironment>(Environment())) {
    case ServerEnvironment::Production: return &productionEnvironment;
    case ServerEnvironment::Staging: return &stagingEnvironment;
    case ServerEnvironment::Development: return &developmentEnvironment;
    }
    return nullptr;
}

std::string GameServerConfig::ServerUrl() const {
    const ServerEnvironmentSettings* settings = EnvironmentSettings();
    return settings ? settings->ServerUrl : std::string();
}

std::string GameServerConfig::SignatureKey() const {
    const ServerEnvironmentSettings* settings = EnvironmentSettings();
    return settings ? settings->SignatureKey : std::string();
}

} // namespace Velmora
