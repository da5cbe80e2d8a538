/*
 * Times the generation of winnable decks for the base game and for its draw-three variant, each
 * over nine repetitions.
 */
#include <benchmark/benchmark.h>

#include <cstdint>

#include "model/DealThreeSolitaire.h"
#include "model/Solitaire.h"

namespace {

using Solitaire::Games::Solitaire::DealThreeSolitaire;
using Game = Solitaire::Games::Solitaire::Solitaire;

// One winnable deck per iteration, a new seed each time.
template <typename GameType>
void GenerateSolvableDeck(benchmark::State& state) {
    // Starts again at 1 on each call of this function, so every repetition walks the same sequence
    // of seeds.
    int32_t seed = 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(GameType::GenerateSolvableDeck(seed++));
}

BENCHMARK(GenerateSolvableDeck<Game>)->Name("GenerateSolvableDeck/DrawOne")->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(GenerateSolvableDeck<DealThreeSolitaire>)
    ->Name("GenerateSolvableDeck/DrawThree")
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

} // namespace
