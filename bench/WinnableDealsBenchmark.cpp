/*
 * Runs a solver over seeded decks and reports how many fail, with the visited nodes as a measure
 * of the effort. Two runs take decks from the winnable generators, one drawing single cards with
 * recycling, the other drawing three without it. The third takes plain random decks under the
 * second set of rules.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "KlondikeSolver.h"
#include "model/DealThreeSolitaire.h"
#include "model/Deck.h"
#include "model/Solitaire.h"

namespace {

using Solitaire::Common::Deck;
using Solitaire::Games::Solitaire::DealThreeSolitaire;
using Game = Solitaire::Games::Solitaire::Solitaire;

constexpr int32_t Seeds = 2000;

// Solves the decks of seeds 1 to 2000 and counts the ones the solver proves unsolvable and the ones it gives up
// on. Plain random decks under the same rules are counted for contrast.
template <typename Generate>
void SolveDecks(benchmark::State& state, Generate generate, KlondikeSolver::Options options) {
    // Filled before the loop, so generating and serializing the decks does not count towards the
    // solving time.
    std::vector<std::string> decks;
    for (int32_t seed = 1; seed <= Seeds; ++seed)
        decks.push_back(generate(seed).SerializeToString());
    int64_t unsolvable = 0;
    int64_t givenUp = 0;
    int64_t nodes = 0;
    for (auto _ : state) {
        // Cleared for each pass, so the counters describe one pass over the decks and not a sum
        // that grows with the iterations.
        unsolvable = givenUp = nodes = 0;
        for (const std::string& deck : decks) {
            const KlondikeSolver::Result result = KlondikeSolver::Solve(deck, options);
            nodes += result.Nodes;
            unsolvable += result.Status == KlondikeSolver::Outcome::Unsolvable ? 1 : 0;
            // A deck that exhausts the budget is undecided, so it is kept apart from those proven
            // unsolvable.
            givenUp += result.Status == KlondikeSolver::Outcome::BudgetExhausted ? 1 : 0;
        }
    }
    state.counters["decks"] = static_cast<double>(decks.size());
    state.counters["unsolvable"] = static_cast<double>(unsolvable);
    state.counters["givenUp"] = static_cast<double>(givenUp);
    state.counters["nodes"] = static_cast<double>(nodes);
}

const KlondikeSolver::Options DrawOne{.DrawCount = 1, .AllowRecycle = true, .NodeBudget = 2000000};
const KlondikeSolver::Options DrawThreeNoRecycle{.DrawCount = 3, .AllowRecycle = false, .NodeBudget = 2000000};
// A hundredth of the budget above: 2000 decks at 20,000 nodes come to about 40 million at most, at
// the price of more undecided decks.
const KlondikeSolver::Options RandomBudget{.DrawCount = 3, .AllowRecycle = false, .NodeBudget = 20000};

// One iteration is already a pass over all the decks; left open, the library could repeat the
// whole pass to fill its minimum time.
BENCHMARK_CAPTURE(SolveDecks, WinnableDrawOne, Game::GenerateSolvableDeck, DrawOne)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(SolveDecks, WinnableDrawThreeNoRecycle, DealThreeSolitaire::GenerateSolvableDeck, DrawThreeNoRecycle)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(SolveDecks, RandomDrawThreeNoRecycle, Deck::GetRandomDeck, RandomBudget)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace
