#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "RecordingAnalytics.h"
#include "StartedShell.h"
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
#include "platform/core/SDK.h"
#include "records/Connection.h"
#include "ui/NavigationScreen.h"

inline bool DatabaseFileExists() {
    return std::filesystem::exists(std::filesystem::path(Engine::Application::PersistentDataPath()) /
                                   Solitaire::Persistence::SQLite::Connection::DatabaseFileName);
}

// What the start-up had done when it sent one of the game's events.
struct StartUpStep {
    std::string Event;
    std::string Value;
    bool DatabaseFile = false;
    size_t Screens = 0;
    bool Board = false;

    bool operator==(const StartUpStep&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const StartUpStep& step) {
    return out << fmt::format("{{{} {} file:{} screens:{} board:{}}}", step.Event, step.Value, step.DatabaseFile,
                              step.Screens, step.Board);
}

// One run of the game in this process on the test's data folder, run by the driver as the executable runs it,
// with no remote settings ever coming. Its events go to a recording tracker, or to the game's own trackers.
class AppRun {
public:
    struct WithTheGamesTrackers {};

    // The start-up events of the game, each with what was true when it was sent.
    static inline const std::set<std::string> Watched{"debug_info", "NewGame_WithoutAd", "Resume"};
    static constexpr int Width = 720;
    static constexpr int Height = 1280;

    explicit AppRun(const std::function<void()>& beforeFirstFrame = {}) {
        StartAnew();
        analytics.emplace();
        analytics->OnEvent([this](const Velmora::Event& event) {
            if (!Watched.contains(event.Name))
                return;
            const auto* application = SolitaireApplication::Instance();
            StartUpStep step;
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
    explicit AppRun(WithTheGamesTrackers) {
        StartAnew();
        BuildDesktopShellScene();
    }
    ~AppRun() {
        EXPECT_TRUE(Solitaire::Persistence::SQLite::Connection::Instance().Flush(std::chrono::seconds{20}));
        Solitaire::Persistence::SQLite::Connection::DestroyInstance();
        Engine::MainThread::Pump();
    }

    void Run(const std::string& commands) {
        driver.RunScript(Engine::Script::Parse(commands + "quit\n", "script"), std::nullopt, false);
    }
    SolitaireApplication& App() const { return *SolitaireApplication::Instance(); }
    // Every event the run sent, when they went to the recording tracker.
    RecordingAnalytics& Analytics() { return *analytics; }

    std::vector<StartUpStep> steps;

private:
    static void StartAnew() {
        Engine::Input::Reset();
        Engine::PointerRouter::Reset();
        Engine::UI::EventSystem::Reset();
        SolitaireSessionScript::paused = false;
        SolitaireSessionScript::freezeTime = 0;
        Solitaire::Persistence::SQLite::Connection::DestroyInstance();
    }

    // The platform starts anew, as in a new process, whatever ran before in this one, and is gone after the run
    // with whatever threads it left.
    struct FreshPlatform {
        FreshPlatform() { Velmora::SDK::UnitTestCleanup(); }
        ~FreshPlatform() { Velmora::SDK::UnitTestCleanup(); }
    } fresh;
    std::optional<RecordingAnalytics> analytics;
    Engine::Scene scene;
    Engine::HeadlessBackend backend{Width, Height};
    Engine::Driver driver{backend, scene};
};
