#include <benchmark/benchmark.h>

#include <string>

#include "engine/Localization.h"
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

BENCHMARK(LoadShippedTerms)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DrawMessage, English, "en")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DrawMessage, Japanese, "ja")->Unit(benchmark::kMicrosecond);

} // namespace
