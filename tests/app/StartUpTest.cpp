#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "RecordingAnalytics.h"
#include "StartedShell.h"
#include "app/ForceUpdatePopup.h"
#include "app/SolitaireApplication.h"
#include "board/SolitaireSessionScript.h"
#include "engine/Application.h"
#include "engine/Driver.h"
#include "engine/HeadlessBackend.h"
#include "engine/Input.h"
#include "engine/MainThread.h"
#include "engine/PointerRouter.h"
#include "engine/Scene.h"
#include "engine/Script.h"
#include "engine/ui/EventSystem.h"
#include "gamedata/Preferences.h"
#include "platform/core/SDK.h"
#include "records/Connection.h"
#include "ui/NavigationScreen.h"

namespace {

namespace fs = std::filesystem;
using Solitaire::Persistence::SQLite::Connection;

bool DatabaseFileExists() {
    return fs::exists(fs::path(Engine::Application::PersistentDataPath()) / Connection::DatabaseFileName);
}

// What the start-up had done when it sent one of the game's events.
struct Step {
    std::string Event;
    std::string Value;
    bool DatabaseFile = false;
    size_t Screens = 0;
    bool Board = false;

    bool operator==(const Step&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Step& step) {
    return out << fmt::format("{{{} {} file:{} screens:{} board:{}}}", step.Event, step.Value, step.DatabaseFile,
                              step.Screens, step.Board);
}

// One start of the game in this process on the test's data folder, run by the driver as the executable runs it,
// with no remote settings ever coming.
class Start {
public:
    // The start-up events of the game, each with what was true when it was sent.
    static inline const std::set<std::string> Watched{"debug_info", "NewGame_WithoutAd", "Resume"};

    explicit Start(const std::function<void()>& beforeFirstFrame = {}) {
        Engine::Input::Reset();
        Engine::PointerRouter::Reset();
        Engine::UI::EventSystem::Reset();
        SolitaireSessionScript::paused = false;
        Connection::DestroyInstance();
        analytics.OnEvent([this](const Velmora::Event& event) {
            if (!Watched.contains(event.Name))
                return;
            const auto* application = SolitaireApplication::Instance();
            Step step;
            step.Event = event.Name;
            if (event.PayloadString && event.PayloadString->count("database_initialized"))
                step.Value = event.PayloadString->at("database_initialized");
            step.DatabaseFile = DatabaseFileExists();
            step.Screens = application->Navigation ? application->Navigation->Stack().size() : 0;
            step.Board = static_cast<bool>(application->session);
            steps.push_back(step);
        });
        BuildDesktopShellScene();
        if (beforeFirstFrame)
            beforeFirstFrame();
    }
    ~Start() {
        EXPECT_TRUE(Connection::Instance().Flush(std::chrono::seconds{20}));
        Connection::DestroyInstance();
        Engine::MainThread::Pump();
    }

    void Run(const std::string& commands) {
        driver.RunScript(Engine::Script::Parse(commands + "quit\n", "script"), std::nullopt, false);
    }
    SolitaireApplication& App() const { return *SolitaireApplication::Instance(); }

    std::vector<Step> steps;

private:
    // The platform starts anew, as in a new process, whatever ran before in this one.
    struct FreshPlatform {
        FreshPlatform() { Velmora::SDK::UnitTestCleanup(); }
    } fresh;
    RecordingAnalytics analytics;
    Engine::Scene scene;
    Engine::HeadlessBackend backend{720, 1280};
    Engine::Driver driver{backend, scene};
};

TEST(StartUpTest, AFreshFolderWaitsItsSecondThenOpensTheDatabaseBeforeTheGameScreenAndDealsAWinnableGame) {
    Start start;
    start.Run("wait 30\n");
    EXPECT_TRUE(start.steps.empty()) << "the remote settings may still come";
    EXPECT_FALSE(DatabaseFileExists());
    start.Run("wait 40\n");
    const std::vector<Step> expected{
        {"debug_info", "False", true, 0, false},
        {"NewGame_WithoutAd", "", true, 1, false},
    };
    EXPECT_EQ(start.steps, expected);
    ASSERT_TRUE(start.App().session);
    EXPECT_TRUE(start.App().session->Game()->Deck.isWinnable);
    EXPECT_TRUE(Solitaire::Persistence::Preferences::Instance().BannerEnabled()) << "the first start turns it on";
    ASSERT_TRUE(start.App().solvableSeeds);
    EXPECT_FALSE(start.App().solvableSeeds->empty());
}

TEST(StartUpTest, ASavedGameIsResumedOnTheNextStartWithTheDatabaseKnownAsInitialized) {
    std::vector<Solitaire::Common::Card> dealt;
    {
        Start first;
        first.Run("wait 70\n");
        ASSERT_TRUE(first.App().session);
        first.App().session->game->DealCardsFromWasteStack();
        dealt = first.App().session->Game()->Deck.Cards;
        first.Run("wait 2\n");
    }
    Solitaire::Persistence::Preferences::Instance().SetBannerEnabled(false);
    Start second;
    second.Run("wait 70\n");
    const std::vector<Step> expected{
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
    Start start([] { Velmora::SDK::GameServer().SetShowForceUpdatePopup(true); });
    start.Run("wait 70\n");
    EXPECT_TRUE(start.steps.empty());
    EXPECT_FALSE(start.App().session) << "no game";
    EXPECT_FALSE(DatabaseFileExists());
    EXPECT_FALSE(start.App().solvableSeeds);
    const auto& stack = start.App().Navigation->Stack();
    ASSERT_EQ(stack.size(), 1u) << "only the update screen";
    EXPECT_TRUE(dynamic_cast<ForceUpdatePopup*>(stack.back().Get()));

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
        ASSERT_EQ(std::system(command.c_str()), 0);
        const nlohmann::json prefs = nlohmann::json::parse(std::ifstream(folder / "prefs.json"));
        counts.push_back(prefs.at("VMR_Application_AppStartCount").at("value").get<int>());
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 2}));
}

} // namespace
