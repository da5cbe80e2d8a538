#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "FrameTimes.h"
#include "app/ShellScene.h"
#include "engine/Clock.h"
#include "engine/HeadlessBackend.h"
#include "engine/Input.h"
#include "engine/Localization.h"
#include "engine/Loop.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/SceneRenderer.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextRasterizer.h"

namespace {

// The first translation of a run: reading and importing the shipped table, part of every start.
void LoadShippedTerms(benchmark::State& state) {
    for (auto _ : state) {
        Engine::LocalizationManager::Reload();
        benchmark::DoNotOptimize(Engine::LocalizationManager::GetTranslation("main_popup_yes"));
    }
}

// A popup's message drawn into its texture, as a label does on every change of its text.
void DrawMessage(benchmark::State& state, const char* code) {
    const std::string text = Engine::LocalizationManager::GetTranslation("main_popup_shuffle_message", code);
    const Engine::UI::Font& font = *Engine::UI::Font::Default();
    for (auto _ : state)
        benchmark::DoNotOptimize(Engine::UI::TextRasterizer::Rasterize(text, font, 30, 520, 0.5f));
}

// The game's shell on a 720 x 1280 screen: the frame after a change of language, which translates and draws every
// label of the HUD anew. It switches between two languages of one script, so each frame draws new texts.
struct Shell {
    Engine::Scene scene;
    Engine::HeadlessBackend backend{720, 1280};
    Engine::Loop loop{scene};
    std::string folder = (std::filesystem::temp_directory_path() / "solitaire-bench-XXXXXX").string();

    Shell() {
        setenv("SOLITAIRE_DATA_DIR", mkdtemp(folder.data()), 1);
        Engine::PlayerPrefs::Reload();
        Engine::Clock::UseManual(Engine::Clock::UtcTime{});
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

void LanguageChangeFrame(benchmark::State& state, const char* first, const char* second) {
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

BENCHMARK(LoadShippedTerms)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DrawMessage, English, "en")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DrawMessage, Japanese, "ja")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LanguageChangeFrame, EnglishGerman, "en", "de")->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LanguageChangeFrame, JapaneseChinese, "ja", "zh-CN")->Iterations(200)->Unit(benchmark::kMillisecond);

} // namespace
