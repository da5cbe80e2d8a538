/*
 * Checks how a GameServer gets its configuration and what it does with it, with no test calling a
 * real server. GameServerConfig::Load finds a configuration, the stored override or the
 * configuration's own environment picks one set of settings, and Init then accepts it, refuses it
 * with a logged error or leaves the game offline with a warning. PlayerPrefs carries the override,
 * the force update mark and the installation ids from one step to the next.
 */
#include <gtest/gtest.h>

#include "FakeGameServer.h"
#include "ScopedEnv.h"
#include "ScriptedHttpClient.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "host/DesktopPlugins.h"
#include "platform/network/GameServer.h"
#include "platform/network/GameServerConfig.h"

namespace Velmora {
namespace {

// Only staging gets an address, and environment keeps its default, so an override to another
// environment finds an empty url.
GameServerConfig StagingConfig(std::string url) {
    GameServerConfig config;
    config.appId = "solitaire";
    config.stagingEnvironment.ServerUrl = std::move(url);
    return config;
}

TEST(GameServerTest, InitRefusesAConfigurationItCannotReachAServerWith) {
    Host::RegisterDesktopPlugins();
    // EnvironmentOverride goes into PlayerPrefs before Init, and a null Error marks the case Init
    // has to accept.
    struct Case {
        const char* Name;
        std::optional<GameServerConfig> Config;
        std::optional<int> EnvironmentOverride;
        const char* Error;
    };
    GameServerConfig withoutAppId = StagingConfig("https://staging.example.com");
    withoutAppId.appId.clear();
    // The last two refusals share a message by different routes: 5 names no environment, so there
    // are no settings at all, while 0 picks production, whose address StagingConfig left empty.
    const Case cases[] = {
        {"none", std::nullopt, std::nullopt, "[VMRSDK][GameServer] Failed to initialize. Config is null"},
        {"no app id", withoutAppId, std::nullopt, "[VMRSDK][GameServer] Failed to initialize. AppId is not set"},
        {"relative address", StagingConfig("/api"), std::nullopt,
         "[VMRSDK][GameServer] Failed to initialize. Invalid server url \"/api\""},
        {"no scheme", StagingConfig("staging.example.com"), std::nullopt,
         "[VMRSDK][GameServer] Failed to initialize. Invalid server url \"staging.example.com\""},
        {"unknown environment", StagingConfig("https://staging.example.com"), 5,
         "[VMRSDK][GameServer] Failed to initialize. Invalid server url \"\""},
        {"production override without an address", StagingConfig("https://staging.example.com"), 0,
         "[VMRSDK][GameServer] Failed to initialize. Invalid server url \"\""},
        {"valid", StagingConfig("https://staging.example.com:8443"), std::nullopt, nullptr},
    };
    for (const Case& c : cases) {
        // The override outlives the GameServer. Without this, the 0 stored by the production case
        // would still be in force for the valid one and make it fail.
        Engine::PlayerPrefs::DeleteAll();
        if (c.EnvironmentOverride)
            Engine::PlayerPrefs::SetInt(GameServerConfig::EnvironmentOverridePrefsKey, *c.EnvironmentOverride);
        // A client of its own: the valid configuration starts a handshake, which goes nowhere.
        GameServer server(std::make_shared<ScriptedHttpClient>());
        Engine::LogCapture capture;
        server.Init(c.Config);
        EXPECT_EQ(capture.Count(Engine::LogLevel::Error), c.Error ? 1u : 0u) << c.Name;
        if (c.Error) {
            EXPECT_EQ(capture.Count(c.Error), 1u) << c.Name;
        }
    }
}

TEST(GameServerTest, TheForceUpdateMarkHoldsOnlyForTheVersionItWasSetFor) {
    GameServer server;
    EXPECT_FALSE(server.ShowForceUpdatePopup());
    server.SetShowForceUpdatePopup(true);
    // The mark is the running version's text, not a flag, which lets a later version see that it
    // is stale without anyone clearing it.
    EXPECT_EQ(Engine::PlayerPrefs::GetString(GameServer::ForceUpdatePrefsKey), Engine::Application::Version());
    EXPECT_TRUE(server.ShowForceUpdatePopup());
    // Plays the part of a mark left by another version, which works as long as the running version
    // is not 0.1.0 itself.
    Engine::PlayerPrefs::SetString(GameServer::ForceUpdatePrefsKey, "0.1.0");
    EXPECT_FALSE(server.ShowForceUpdatePopup()) << "an update since the mark clears it";
    server.SetShowForceUpdatePopup(true);
    server.SetShowForceUpdatePopup(false);
    EXPECT_EQ(Engine::PlayerPrefs::GetString(GameServer::ForceUpdatePrefsKey), "");
    EXPECT_FALSE(server.ShowForceUpdatePopup());
}

TEST(GameServerTest, InstallationIdsAreGuidsMadeOnceAndKept) {
    const std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    const std::string external = GameServer().ExternalId();
    const std::string install = GameServer().InstallId();
    EXPECT_TRUE(std::regex_match(external, guid)) << external;
    EXPECT_TRUE(std::regex_match(install, guid)) << install;
    EXPECT_NE(external, install);
    EXPECT_EQ(GameServer().ExternalId(), external) << "another instance reads the stored id";
    EXPECT_EQ(Engine::PlayerPrefs::GetString(GameServer::InstallIdPrefsKey), install);
}

// Makes an assets folder under the persistent data path and points SOLITAIRE_ASSETS_DIR at it. The
// asset itself is written by Ship, so a test that loads before calling it relies on finding none
// there.
class GameServerConfigTest : public testing::Test {
protected:
    GameServerConfigTest() { std::filesystem::create_directories(assets); }

    void Ship(const std::string& text) const { std::ofstream(assets / "GameServerConfig.json") << text; }

    std::filesystem::path assets = std::filesystem::path(Engine::Application::PersistentDataPath()) / "assets";
    // Has to be declared after assets, which its initializer reads: members are built in
    // declaration order.
    ScopedEnv assetsDir{"SOLITAIRE_ASSETS_DIR", assets.string()};
};

TEST_F(GameServerConfigTest, TheAssetGivesTheServerOfItsEnvironment) {
    Ship(R"({"appId": "solitaire", "environment": 0,
             "productionEnvironment": {"ServerUrl": "https://api.example.com", "SignatureKey": "p"},
             "stagingEnvironment": {"ServerUrl": "https://staging.example.com", "SignatureKey": "s"}})");
    const std::optional<GameServerConfig> config = GameServerConfig::Load();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->appId, "solitaire");
    EXPECT_EQ(config->ServerUrl(), "https://api.example.com");
    EXPECT_EQ(config->SignatureKey(), "p");
    // The override is looked up on each call and beats the 0 in the asset, so a config loaded
    // earlier changes servers without being loaded again.
    Engine::PlayerPrefs::SetInt(GameServerConfig::EnvironmentOverridePrefsKey, 1);
    EXPECT_EQ(config->ServerUrl(), "https://staging.example.com");
    Engine::PlayerPrefs::SetInt(GameServerConfig::EnvironmentOverridePrefsKey, 2);
    EXPECT_EQ(config->EnvironmentSettings(), &config->developmentEnvironment);
    Engine::PlayerPrefs::SetInt(GameServerConfig::EnvironmentOverridePrefsKey, 5);
    EXPECT_EQ(config->EnvironmentSettings(), nullptr);
}

TEST_F(GameServerConfigTest, ANewAssetIsStaging) {
    Ship(R"({"appId": "solitaire"})");
    ASSERT_TRUE(GameServerConfig::Load());
    EXPECT_EQ(GameServerConfig::Load()->environment, ServerEnvironment::Staging);
}

TEST_F(GameServerConfigTest, AMissingAssetIsNoneQuietlyAndABrokenOneIsNoneWithAnError) {
    Engine::LogCapture capture;
    EXPECT_FALSE(GameServerConfig::Load());
    EXPECT_TRUE(capture.Entries().empty());
    Ship(R"({"appId": 5})");
    EXPECT_FALSE(GameServerConfig::Load());
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 1u);
}

TEST_F(GameServerConfigTest, TheInstallationsFileInTheDataFolderTakesTheShippedAssetsPlace) {
    Ship(R"({"appId": "solitaire", "stagingEnvironment": {"ServerUrl": "https://shipped.example.com"}})");
    const std::filesystem::path installed =
        std::filesystem::path(Engine::Application::PersistentDataPath()) / "GameServerConfig.json";
    // Environment 2 selects development, so the address and key expected below come from this file
    // and not from the shipped staging settings.
    std::ofstream(installed) << R"({"appId": "local", "environment": 2,
        "developmentEnvironment": {"ServerUrl": "http://127.0.0.1:8080", "SignatureKey": "k"}})";
    std::optional<GameServerConfig> config = GameServerConfig::Load();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->appId, "local");
    EXPECT_EQ(config->ServerUrl(), "http://127.0.0.1:8080");
    EXPECT_EQ(config->SignatureKey(), "k");
    std::filesystem::remove(installed);
    config = GameServerConfig::Load();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->ServerUrl(), "https://shipped.example.com");
}

TEST_F(GameServerConfigTest, ABrokenInstallationFileCountsAsNoneAndItsKeyNeverReachesTheLog) {
    Ship(R"({"appId": "solitaire", "stagingEnvironment": {"ServerUrl": "https://shipped.example.com"}})");
    const std::filesystem::path installed =
        std::filesystem::path(Engine::Application::PersistentDataPath()) / "GameServerConfig.json";
    // The first text breaks off inside the key and fails in parsing; the second parses but has a
    // number for ServerUrl and fails in conversion. Both routes matter because a parser's message
    // can quote the input it stopped at, which would carry the key into the log.
    for (const char* text : {R"({"stagingEnvironment": {"SignatureKey": "hunter2)",
                             R"({"stagingEnvironment": {"SignatureKey": "hunter2", "ServerUrl": 5}})"}) {
        SCOPED_TRACE(text);
        std::ofstream(installed) << text;
        Engine::LogCapture log;
        EXPECT_FALSE(GameServerConfig::Load()) << "not quietly the shipped server instead";
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
        EXPECT_FALSE(log.Contains("hunter2"));
    }
}

TEST(GameServerTest, SignaturesAreTheHmacOfTheMessageUnderTheActiveEnvironmentsKey) {
    GameServerConfig config = StagingConfig("https://staging.example.com");
    // This key and the first message below are a widely published HMAC-SHA-256 test pair, so the
    // expected digest does not depend on this code. The production key differs, so signing under
    // the wrong environment would give another digest.
    config.stagingEnvironment.SignatureKey = "Jefe";
    config.productionEnvironment.SignatureKey = "other";
    GameServer server(std::make_shared<ScriptedHttpClient>());
    server.Init(config);
    EXPECT_EQ(server.ComputeSignature("what do ya want for nothing?"),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    // The signed text lists save, synchronize and token in that order. The fake is given just the
    // key, save and token, so both sides must agree on the order, the separators and synchronize
    // being false.
    EXPECT_EQ(server.ComputeSignature("save=e30=&synchronize=false&token=t"),
              FakeGameServer::ExpectedSaveSignature("Jefe", "e30=", "t"))
        << "the fake server checks saves the same way";
}

TEST(GameServerTest, TheShippedConfigurationNamesNoServerSoTheGamePlaysOfflineWithAWarning) {
    const std::optional<GameServerConfig> shipped = GameServerConfig::Load();
    ASSERT_TRUE(shipped);
    EXPECT_FALSE(shipped->HasAnyServer());
    for (const ServerEnvironmentSettings* settings :
         {&shipped->productionEnvironment, &shipped->stagingEnvironment, &shipped->developmentEnvironment})
        EXPECT_EQ(settings->SignatureKey, "") << "keys are an installation's own";
    const auto client = std::make_shared<ScriptedHttpClient>();
    GameServer server(client);
    Engine::LogCapture log;
    server.Init(shipped);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
    // Having no address in any environment is an accepted state and gets a warning. It is an error
    // when staging has an address but the selected production does not, as in the refusal cases.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
    EXPECT_FALSE(server.HandshakeRunning());
    EXPECT_TRUE(client->sent.empty());
}

} // namespace
} // namespace Velmora
