/*
 * Runs the game's start-up for a scripted number of frames and checks the steps it took, the game
 * it dealt or resumed, and whether the database file exists. Most cases go through an AppRun,
 * whose optional argument prepares the platform before the first frame; the last one starts the
 * executable as a process of its own. The cases differ in what start-up meets: no handshake, a
 * handshake without an answer, a saved game, or a version declared too old. What one run stores
 * stays for the next run in the same test, which lets a second start resume the first one's game.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "AppRun.h"
#include "ScriptedHttpClient.h"
#include "app/ForceUpdatePopup.h"
#include "gamedata/Preferences.h"
#include "platform/core/SDK.h"

namespace {

namespace fs = std::filesystem;

// The platform starts before the test's first frame, so the handshake, which the server never answers, is
// started here.
void StartHandshakeThatNeverEnds() {
    auto server = std::make_unique<Velmora::GameServer>(std::make_shared<ScriptedHttpClient>());
    Velmora::GameServerConfig config;
    config.appId = "solitaire";
    config.stagingEnvironment.ServerUrl = "https://staging.example.com";
    server->Init(config);
    Velmora::SDK::SetGameServer(std::move(server));
}

// The steps of a start without a saved game. The whole list is compared, so a step that is added,
// dropped or moved fails the tests that use it.
const std::vector<StartUpStep> FreshStart{
    {"debug_info", "False", true, 0, false},
    {"NewGame_WithoutAd", "", true, 1, false},
};

TEST(StartUpTest, AFreshFolderOpensTheDatabaseBeforeTheGameScreenAndDealsAWinnableGame) {
    AppRun start;
    start.Run("wait 2\n");
    EXPECT_EQ(start.steps, FreshStart) << "no handshake runs, so no remote settings are waited for";
    ASSERT_TRUE(start.App().session);
    EXPECT_TRUE(start.App().session->Game()->Deck.isWinnable);
    EXPECT_TRUE(Solitaire::Persistence::Preferences::Instance().BannerEnabled()) << "the first start turns it on";
    ASSERT_TRUE(start.App().solvableSeeds);
    EXPECT_FALSE(start.App().solvableSeeds->empty());
}

TEST(StartUpTest, WhileAHandshakeRunsTheStartUpWaitsUpToASecondForTheRemoteSettings) {
    AppRun start(StartHandshakeThatNeverEnds);
    // 30 frames end inside the one-second wait; the 40 that follow make 70, which is past its end.
    start.Run("wait 30\n");
    EXPECT_TRUE(start.steps.empty()) << "the remote settings may still come";
    EXPECT_FALSE(DatabaseFileExists());
    start.Run("wait 40\n");
    EXPECT_EQ(start.steps, FreshStart);
}

TEST(StartUpTest, ASavedGameIsResumedOnTheNextStartWithTheDatabaseKnownAsInitialized) {
    std::vector<Solitaire::Common::Card> dealt;
    {
        AppRun first;
        first.Run("wait 70\n");
        ASSERT_TRUE(first.App().session);
        // The move changes the state from the fresh deal and leaves one entry in the history. The
        // cards are copied after it, so the second run has to bring back the moved state and not
        // just the deal.
        first.App().session->game->DealCardsFromWasteStack();
        dealt = first.App().session->Game()->Deck.Cards;
        first.Run("wait 2\n");
    }
    // The first start turned the banner on. Turning it off here shows whether the second start
    // wrongly repeats that step.
    Solitaire::Persistence::Preferences::Instance().SetBannerEnabled(false);
    AppRun second;
    second.Run("wait 70\n");
    const std::vector<StartUpStep> expected{
        {"debug_info", "True", true, 0, false},
        {"Resume", "", true, 1, true},
    };
    EXPECT_EQ(second.steps, expected);
    ASSERT_TRUE(second.App().session);
    EXPECT_EQ(second.App().session->Game()->Deck.Cards, dealt);
    EXPECT_EQ(second.App().session->game->History.size(), 1u);
    EXPECT_FALSE(Solitaire::Persistence::Preferences::Instance().BannerEnabled()) << "only the first start";
}

TEST(StartUpTest, AVersionTheServerDeclaredTooOldStopsTheStartUpBeforeTheDatabaseAndEveryGameStart) {
    AppRun start([] { Velmora::SDK::GameServer().SetShowForceUpdatePopup(true); });
    start.Run("wait 70\n");
    EXPECT_TRUE(start.steps.empty());
    EXPECT_FALSE(start.App().session) << "no game";
    EXPECT_FALSE(DatabaseFileExists());
    EXPECT_FALSE(start.App().solvableSeeds);
    const auto& stack = start.App().Navigation->Stack();
    ASSERT_EQ(stack.size(), 1u) << "only the update screen";
    EXPECT_TRUE(dynamic_cast<ForceUpdatePopup*>(stack.back().Get()));

    // These calls bypass the start-up sequence, so the block has to hold in the ways to start a
    // game as well.
    start.App().CheckSessionAndStartGame();
    start.App().StartGameRandomDeck("test");
    EXPECT_FALSE(start.App().session);
    EXPECT_FALSE(DatabaseFileExists());
    EXPECT_TRUE(dynamic_cast<ForceUpdatePopup*>(stack.back().Get()));
}

// The executable itself, twice on one data folder.
TEST(StartUpTest, TheStartCountInThePreferencesGoesOneTwoOverTwoStarts) {
    const fs::path folder = fs::path(Engine::Application::PersistentDataPath()) / "game";
    fs::create_directories(folder);
    std::vector<int> counts;
    for (int run = 0; run < 2; ++run) {
        const std::string command =
            fmt::format("'{}' --headless --frames 2 --data-dir '{}' >/dev/null 2>&1", SOLITAIRE_PATH, folder.string());
        // The call returns when the process has ended, so the preferences read next are what that
        // run left behind.
        ASSERT_EQ(std::system(command.c_str()), 0);
        const nlohmann::json prefs = nlohmann::json::parse(std::ifstream(folder / "prefs.json"));
        counts.push_back(prefs.at("VMR_Application_AppStartCount").at("value").get<int>());
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 2}));
}

} // namespace
