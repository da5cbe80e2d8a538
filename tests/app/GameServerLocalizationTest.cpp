/*
 * Runs the whole application against a stubbed handshake and a loopback file server, to check when
 * translations named by the handshake are downloaded and applied. The handshake's configs may
 * carry an address; the file behind it is fetched, and its terms replace the built-in ones. The
 * German word for yes serves as the probe: "Ja" is the built-in text and "Jawohl" the downloaded
 * one.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "AppRun.h"
#include "LoopbackServer.h"
#include "ByPathHttpClient.h"
#include "engine/Clock.h"
#include "engine/Localization.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/TermsDownload.h"

namespace {

using Engine::LocalizationManager;

Lib::Json HandshakeNaming(Lib::Json configs) { return {{"token", "server-token"}, {"configs", std::move(configs)}}; }

std::string Yes() { return LocalizationManager::GetTranslation("main_popup_yes", "de"); }

TEST(GameServerLocalizationTest, TheTranslationsAHandshakeNamesAreFetchedOnceWhateverTheLaterHandshakes) {
    LoopbackServer files;
    files.Answer("/terms.csv", "Key,Type,Desc,de\nmain_popup_yes,Text,,Jawohl\n");
    const Lib::Json configs = {{"localizations", {{"url", files.Url("/terms.csv")}}}};
    std::shared_ptr<ByPathHttpClient> client;
    // The client is installed from the callback given to the run, and kept so that the requests
    // can be counted later.
    AppRun run([&] { client = ByPathHttpClient::InstallServer(HandshakeNaming(configs)); });
    run.Run("wait 10\n");
    ASSERT_TRUE(LoopbackServer::PumpUntil([] { return Yes() == "Jawohl"; }));
    EXPECT_EQ(Engine::PlayerPrefs::GetString(Engine::TermsDownload::LastUrlPrefsKey), files.Url("/terms.csv"));

    // A return after more than two minutes renews the session, whose answer names the same file.
    Engine::Clock::Advance(std::chrono::minutes{3});
    Engine::Scene::Active().SendApplicationPause(true);
    Engine::Scene::Active().SendApplicationPause(false);
    run.Run("wait 120\n");
    // Shows that the renewal really took place; without it, a single hit on the file could just
    // mean that no second handshake was sent.
    EXPECT_EQ(client->SentTo(Velmora::ServerPaths::Api(Velmora::ServerPaths::Init)).size(), 1u);
    EXPECT_EQ(files.Hits("/terms.csv"), 1);
}

TEST(GameServerLocalizationTest, AHandshakeWithoutAnAddressChangesNoTerm) {
    const std::pair<const char*, Lib::Json> answers[] = {
        {"no configs", {{"token", "server-token"}}},
        {"configs null", HandshakeNaming(nullptr)},
        {"no entry", HandshakeNaming({{"other", {{"url", "https://files.example/x.csv"}}}})},
        {"empty address", HandshakeNaming({{"localizations", {{"url", ""}}}})},
        {"null address", HandshakeNaming({{"localizations", {{"url", nullptr}}}})},
    };
    // Each answer gets its own log and its own run, so a message from one case cannot count
    // against the next. The handshake itself must succeed in all of them.
    for (const auto& [name, answer] : answers) {
        Engine::LogCapture log;
        AppRun run([&answer] { ByPathHttpClient::InstallServer(answer); });
        run.Run("wait 30\n");
        EXPECT_TRUE(Velmora::SDK::GameServer().InitCallTask().IsCompletedSuccessfully()) << name;
        EXPECT_EQ(Yes(), "Ja") << name;
        EXPECT_FALSE(log.Contains("localization download")) << name;
    }
}

} // namespace
