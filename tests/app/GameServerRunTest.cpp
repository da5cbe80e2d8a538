/*
 * Starts the real executable on a data folder whose configuration names a loopback server, then
 * judges the run from outside: by its exit code, the requests the server received, the stored
 * preferences and the stored game. One test follows the token over two starts on the same folder.
 * The parameterized one plays the same stock taps against servers that are down or answer badly,
 * and expects the game to be stored as if there were no server.
 */
#include <gtest/gtest.h>

#include "AppRun.h"
#include "FakeGameServer.h"
#include "GameProcess.h"
#include "ServerRunScripts.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

// The game's executable pointed by "GameServerConfig.json" in its data folder at a game server on loopback.
namespace {

constexpr const char* InstallInitPath = "/api/v4/install_init";
constexpr const char* InitPath = "/api/v4/init";
constexpr const char* AppId = "solitaire-test";
constexpr int StockTaps = 12;

fs::path GameFolder() {
    const fs::path folder = fs::path(Engine::Application::PersistentDataPath()) / "game";
    fs::create_directories(folder);
    return folder;
}

// A key that is absent gives an empty string, the same as one stored empty. A missing or malformed
// preferences file makes the parser throw, which fails the test.
std::string StoredPreference(const fs::path& folder, const std::string& key) {
    const nlohmann::json prefs = nlohmann::json::parse(std::ifstream(folder / "prefs.json"));
    return prefs.contains(key) ? prefs.at(key).at("value").get<std::string>() : std::string();
}

// The play: each stock tap a move the records keep.
std::string StockPlay() { return StockTapsScript(StockTaps) + "quit\n"; }

TEST(GameServerRunTest, TheFirstStartRegistersTheInstallationAndTheNextRenewsTheSessionWithItsToken) {
    FakeGameServer server;
    server.SetDefault(InstallInitPath, {200, R"({"token":"token-1","settings":{}})"});
    server.SetDefault(InitPath, {200, R"({"token":"token-2","settings":{}})"});
    const fs::path folder = GameFolder();
    PointAt(folder, server.BaseUrl(), AppId);

    // One frame: the answer comes after it, and the run's end waits for it.
    ASSERT_EQ(RunGame(folder, "wait 1\nquit\n"), 0);
    const auto installs = server.Requests(InstallInitPath);
    ASSERT_EQ(installs.size(), 1u);
    EXPECT_EQ(installs[0].method, "POST");
    EXPECT_EQ(installs[0].Header("Content-Type"), "application/json");
    const nlohmann::ordered_json install = installs[0].Json();
    EXPECT_EQ(install.value("app_id", ""), AppId);
    // The identifiers are made by the game, so the test cannot know them beforehand; it compares
    // what was sent with what the run left in its preferences.
    EXPECT_EQ(install.value("install_id", ""), StoredPreference(folder, "VMR_GameServer_InstallId"));
    EXPECT_EQ(install.value("external_id", ""), StoredPreference(folder, "VMR_GameServer_ExternalId"));
    EXPECT_EQ(StoredPreference(folder, "VMR_GameServer_Token"), "token-1") << "the run ended before the answer";
    EXPECT_EQ(server.Count(InitPath), 0u);

    // The same folder is used again, so this start finds the token of the first one and takes the
    // other path: the install count stays at 1 and one init request carries "token-1".
    ASSERT_EQ(RunGame(folder, "wait 1\nquit\n"), 0);
    EXPECT_EQ(server.Count(InstallInitPath), 1u) << "registered once";
    const auto inits = server.Requests(InitPath);
    ASSERT_EQ(inits.size(), 1u);
    EXPECT_EQ(inits[0].Json().value("token", ""), "token-1");
    // The init answer offered "token-2", so finding "token-1" here shows that the renewal did not
    // overwrite the stored token.
    EXPECT_EQ(StoredPreference(folder, "VMR_GameServer_Token"), "token-1") << "only the install answer's token counts";
}

struct UnhelpfulServer {
    const char* name;
    // Its answer to every install handshake; none when nothing listens at all.
    std::optional<FakeGameServer::Answer> installAnswer;
};

// Lets the test framework print the case by name in its messages instead of dumping the bytes of
// the struct.
void PrintTo(const UnhelpfulServer& server, std::ostream* out) { *out << server.name; }

class GameServerOutageTest : public testing::TestWithParam<UnhelpfulServer> {};

// The handshake fails at the start and again at its retry ten seconds later; the play goes on as offline.
TEST_P(GameServerOutageTest, TheScriptedPlayRunsThroughAndItsMovesAreStored) {
    const std::string play = StockPlay();
    const fs::path folder = GameFolder();
    // The server is started even for the case where nothing listens, because the configuration
    // needs its address. Destroying it afterwards leaves the game an address with nobody behind
    // it.
    std::optional<FakeGameServer> server(std::in_place);
    PointAt(folder, server->BaseUrl(), AppId);
    if (GetParam().installAnswer)
        server->SetDefault(InstallInitPath, *GetParam().installAnswer);
    else
        server.reset();

    // The window size is passed on because the script taps at window positions, which only meet
    // the stock in a window of the size they were made for.
    ASSERT_EQ(RunGame(folder, play, AppRun::Width, AppRun::Height), 0);
    const std::optional<Stored> stored = ReadStored(folder);
    ASSERT_TRUE(stored) << "no game stored";
    // Each of the 12 taps must have left one history batch, so a handshake that held up or
    // swallowed a tap would show as a lower number.
    EXPECT_EQ(stored->Batches, StockTaps);
    // No token may be kept from any of these answers, not even from those that come with status
    // 200.
    EXPECT_EQ(StoredPreference(folder, "VMR_GameServer_Token"), "");
    if (server) {
        EXPECT_EQ(server->Count(InstallInitPath), 2u) << "the first attempt and its retry";
    }
}

// The cases fail at different stages: no connection, a success status with a body that is not
// JSON, valid JSON that is an array with a numeric token, a refusal with a broken body, and a
// plain server error.
INSTANTIATE_TEST_SUITE_P(Servers, GameServerOutageTest,
                         testing::Values(UnhelpfulServer{"Down", std::nullopt},
                                         UnhelpfulServer{"NotJson", {{200, "<html>not json</html>"}}},
                                         UnhelpfulServer{"WrongShape", {{200, R"([{"token":7}])"}}},
                                         UnhelpfulServer{"RefusalThatDoesNotParse", {{422, "{code:"}}},
                                         UnhelpfulServer{"ServerError", {{503, "busy"}}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
