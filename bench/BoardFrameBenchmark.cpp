#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/ShellScene.h"
#include "board/BoardScene.h"
#include "board/SolitaireSessionScript.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "engine/HeadlessBackend.h"
#include "engine/MainThread.h"
#include "engine/Scene.h"
#include "engine/Script.h"
#include "engine/Tweens.h"
#include "engine/WorldTransform.h"
#include "model/Deck.h"
#include "model/Solitaire.h"
#include "model/Stack.h"
#include "records/Connection.h"

// CPU time of the board's frames on a phone-sized headless screen, in the game's own scene: the deal animation,
// a card dragged across the table, and (when the board has it) autocomplete. Each frame is the main thread's
// whole turn: input, scripts, tweens, and drawing with the window's software renderer.

namespace {

constexpr int Width = 720;
constexpr int Height = 1280;

double ThreadCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Reads the main thread's CPU clock once a frame; the gap between two readings is one frame.
class FrameClock : public Engine::Component {
public:
    bool recording = false;
    std::vector<double> frameMilliseconds;

protected:
    void Update() override {
        const double now = ThreadCpuMilliseconds();
        if (recording && last > 0)
            frameMilliseconds.push_back(now - last);
        last = now;
    }

private:
    double last = 0;
};

// The executable's scene with a data folder of its own.
class GameScene {
public:
    GameScene() {
        std::string pattern = (std::filesystem::temp_directory_path() / "solitaire-bench-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        setenv("SOLITAIRE_DATA_DIR", folder.c_str(), 1);
        const char* const commandLine[] = {"bench"};
        Engine::Application::Init(1, commandLine);
        BuildShellScene();
        clock = Engine::GameObject::Create("Frame Clock").AddComponent<FrameClock>();
    }
    ~GameScene() {
        Solitaire::Persistence::SQLite::Connection::DestroyInstance();
        Engine::Tweens::Reset();
        Engine::MainThread::Pump();
        std::filesystem::remove_all(folder);
    }
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    // A new board in place of the last one, dealt from a fixed deck.
    SolitaireSessionScript& Deal(bool animated) {
        if (session)
            session->Object().Destroy();
        SolitaireSessionScript& made = MakeSession();
        made.NewGame(Solitaire::Common::Deck::GetRandomDeck(1234));
        if (animated)
            made.AnimateCardDeal();
        session = made;
        return made;
    }

    void Run(const std::string& commands, bool record) {
        clock->recording = record;
        driver.RunScript(Engine::Script::Parse(commands + "quit\n", "bench"), std::nullopt, false);
        clock->recording = false;
    }

    Engine::Vector2 WindowPoint(const Engine::GameObject& object) const {
        const Engine::Vector3 screen = Engine::Camera::Main()->WorldToScreenPoint(Engine::WorldPosition(object));
        return {screen[0], static_cast<float>(Height) - screen[1]};
    }

    SolitaireSessionScript& Session() const { return *session; }
    std::vector<double>& Frames() const { return clock->frameMilliseconds; }

private:
    std::filesystem::path folder;
    Engine::Scene scene;
    Engine::HeadlessBackend backend{Width, Height};
    Engine::Driver driver{backend, scene};
    Engine::ObjectHandle<FrameClock> clock;
    Engine::ObjectHandle<SolitaireSessionScript> session;
};

void ReportFrames(benchmark::State& state, std::vector<double> frames) {
    if (frames.empty())
        return;
    std::sort(frames.begin(), frames.end());
    const auto at = [&frames](double share) {
        return frames[std::min(frames.size() - 1, static_cast<size_t>(share * static_cast<double>(frames.size())))];
    };
    state.counters["median_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["frames"] = static_cast<double>(frames.size());
}

// Every frame from the deal's start until its last tween has ended.
void DealAnimationFrame(benchmark::State& state) {
    GameScene game;
    for (auto _ : state) {
        game.Deal(true);
        do
            game.Run("wait 1\n", true);
        while (Engine::Tweens::Count() > 0);
    }
    ReportFrames(state, game.Frames());
}
BENCHMARK(DealAnimationFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// A tableau top card pressed, moved over the whole table for a second and let go where nothing takes it.
void DragFrame(benchmark::State& state) {
    GameScene game;
    SolitaireSessionScript& session = game.Deal(false);
    game.Run("wait 2\n", false);
    const Solitaire::Common::Card card = session.game->Tableau[6]->FaceUp.back();
    for (auto _ : state) {
        const Engine::Vector2 from = game.WindowPoint(*session.GetCardObject(card));
        const Engine::Vector2 to = game.WindowPoint(*session.WasteStack);
        game.Run(fmt::format("drag {} {} {} {} 60\n", from.X, from.Y, to.X, to.Y), true);
        game.Run("wait 1s\n", false);
    }
    ReportFrames(state, game.Frames());
}
BENCHMARK(DragFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
