#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "FrameTimes.h"
#include "app/ShellScene.h"
#include "app/common/UIManager.h"
#include "engine/Clock.h"
#include "engine/HeadlessBackend.h"
#include "engine/Input.h"
#include "engine/Localization.h"
#include "engine/Loop.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/SceneRenderer.h"
#include "gamedata/Preferences.h"

namespace {

// The game's shell on a 720 x 1280 screen with the game screen open and no board: what the HUD itself costs a
// frame, when nothing changes and when the board writes the clock, the score and the moves into both panels.
struct Shell {
    Engine::Scene scene;
    Engine::HeadlessBackend backend{720, 1280};
    Engine::Loop loop{scene};

    // The settings go to a folder of the run's own.
    std::string folder = (std::filesystem::temp_directory_path() / "solitaire-bench-XXXXXX").string();

    Shell() {
        setenv("SOLITAIRE_DATA_DIR", mkdtemp(folder.data()), 1);
        Engine::PlayerPrefs::Reload();
        Engine::Clock::UseManual(Engine::Clock::UtcTime{});
        Solitaire::Persistence::Preferences::Instance().SetEnableTimer(true);
        BuildShellScene();
        for (int i = 0; i < 30; ++i)
            Frame();
    }

    ~Shell() { std::filesystem::remove_all(folder); }

    void Frame() {
        Engine::Input::BeginFrame();
        loop.RunFrames(1);
        Engine::SceneRenderer::Render(scene, backend.Frame());
        backend.Present();
    }
};

void Measure(benchmark::State& state, bool writeFigures) {
    Shell shell;
    UIManager& hud = *UIManager::Instance();
    FrameTimes frames;
    int second = 0;
    for (auto _ : state) {
        frames.Start();
        if (writeFigures) {
            ++second;
            hud.SetTimeText(fmt::format("{:02}:{:02}", second / 60, second % 60));
            hud.SetScoreText(fmt::format("{:05}", second * 5));
            hud.SetMovesText(std::to_string(second));
        }
        shell.Frame();
        frames.Stop();
    }
    frames.Report(state);
}

// The frame after a change of language, which translates and draws every label of the HUD anew. It switches
// between two languages of one script, so each frame draws new texts.
void HudFrameAfterLanguageChange(benchmark::State& state, const char* first, const char* second) {
    Shell shell;
    FrameTimes frames;
    bool atFirst = false;
    for (auto _ : state) {
        atFirst = !atFirst;
        frames.Start();
        Engine::LocalizationManager::SetCurrentLanguageCode(atFirst ? first : second);
        shell.Frame();
        frames.Stop();
    }
    frames.Report(state);
}

void HudFrameUnchanged(benchmark::State& state) { Measure(state, false); }
void HudFrameFiguresWritten(benchmark::State& state) { Measure(state, true); }

BENCHMARK(HudFrameUnchanged)->Iterations(500)->Unit(benchmark::kMillisecond);
BENCHMARK(HudFrameFiguresWritten)->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HudFrameAfterLanguageChange, EnglishGerman, "en", "de")
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HudFrameAfterLanguageChange, JapaneseChinese, "ja", "zh-CN")
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

} // namespace
