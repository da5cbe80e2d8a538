/*
 * Turns a JSON text into the server configuration and answers which address and signature key
 * apply at the moment. Load picks one source, reads it whole and parses it through the two
 * from_json overloads. ServerUrl and SignatureKey both go through EnvironmentSettings, which asks
 * Environment for the number in force, so a stored override switches address and key together.
 */
#include "platform/network/GameServerConfig.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/Application.h"

#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "platform/base/Logger.h"

namespace Velmora {

namespace {

constexpr std::string_view AssetName = "GameServerConfig";
constexpr std::string_view InstallationFileName = "GameServerConfig.json";

} // namespace

void from_json(const Lib::Json& json, ServerEnvironmentSettings& settings) {
    settings.ServerUrl = json.value("ServerUrl", std::string());
    settings.SignatureKey = json.value("SignatureKey", std::string());
}

void from_json(const Lib::Json& json, GameServerConfig& config) {
    config.appId = json.value("appId", std::string());
    // A missing member gives 1, which is Staging, the field's own default. The number is cast
    // without a range check: 7 stays 7, and EnvironmentSettings then answers null.
    config.environment = static_cast<ServerEnvironment>(json.value("environment", 1));
    config.productionEnvironment = json.value("productionEnvironment", ServerEnvironmentSettings{});
    config.stagingEnvironment = json.value("stagingEnvironment", ServerEnvironmentSettings{});
    config.developmentEnvironment = json.value("developmentEnvironment", ServerEnvironmentSettings{});
}

std::optional<GameServerConfig> GameServerConfig::Load() {
    const std::filesystem::path installed =
        std::filesystem::path(Engine::Application::PersistentDataPath()) / InstallationFileName;
    std::optional<std::string> text;
    std::string source = "the installation's " + installed.string();
    std::error_code error;
    // With an error code passed in, a failed check returns false instead of throwing and leads to
    // the asset. Once the file is found, the asset is no longer tried, even if the file cannot be
    // read or parsed.
    if (std::filesystem::exists(installed, error)) {
        std::ifstream file(installed, std::ios::binary);
        text = std::string(std::istreambuf_iterator<char>(file), {});
        // A file that did not open has its fail bit set but not its end bit. Dropping the text
        // here keeps it from reaching the parser as an empty string.
        if (!file && !file.eof())
            text.reset();
    } else {
        static constexpr std::array<std::string_view, 1> extensions{".json"};
        // Quiet when absent: the game server reports the missing configuration itself.
        if (!Engine::Resources::Exists(AssetName, extensions))
            return std::nullopt;
        text = Engine::Resources::LoadText(AssetName);
        source = "the asset";
    }
    if (!text) {
        Logger::LogError("[VMRSDK][GameServer] Failed to read the configuration from " + source);
        return std::nullopt;
    }
    try {
        return Lib::ParseJsonOrThrow(*text).get<GameServerConfig>();
    } catch (const Lib::Json::exception& failure) {
        // The parser's message may quote the text it stopped at, which can be a signature key.
        Logger::LogError("[VMRSDK][GameServer] Failed to read the configuration from " + source + ": JSON error " +
                         std::to_string(failure.id));
        return std::nullopt;
    }
}

int GameServerConfig::Environment() const {
    return Engine::PlayerPrefs::HasKey(EnvironmentOverridePrefsKey)
               ? Engine::PlayerPrefs::GetInt(EnvironmentOverridePrefsKey)
               : static_cast<int>(environment);
}

const ServerEnvironmentSettings* GameServerConfig::EnvironmentSettings() const {
    // Stored 2 selects developmentEnvironment; stored 7 matches no case and ends at the null
    // below. The pointer leads into this object and must not outlive it.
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

// Ignores the chosen environment: with an address only under production and environment 1, this is
// true while ServerUrl is empty.
bool GameServerConfig::HasAnyServer() const {
    return !productionEnvironment.ServerUrl.empty() || !stagingEnvironment.ServerUrl.empty() ||
           !developmentEnvironment.ServerUrl.empty();
}

std::string GameServerConfig::SignatureKey() const {
    const ServerEnvironmentSettings* settings = EnvironmentSettings();
    return settings ? settings->SignatureKey : std::string();
}

} // namespace Velmora
