#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "RecordsBenchSupport.h"
#include "engine/MainThread.h"
#include "model/Card.h"
#include "model/Deck.h"
#include "model/Solitaire.h"
#include "records/DatabaseManager.h"

namespace {

using namespace RecordsBench;
using Solitaire::Common::Card;
using Solitaire::Common::Deck;
using Solitaire::Games::Solitaire::Persistence::DatabaseManager;

// Every card face up: the tableau holds Seven to King of each suit, the stock the rest, so the plan deals and
// recycles as well as moving the tableau home.
std::unique_ptr<Game> GameWithNoFaceDownCard() {
    auto game = std::make_unique<Game>(Deck::GetRandomDeck(7), nullptr, false);
    for (const auto& [name, stack] : game->IndexedStacks) {
        stack->FaceDown.clear();
        stack->FaceUp.clear();
    }
    for (const Card& card : game->Deck.Cards) {
        const auto denomination = static_cast<int>(card.Denomination);
        if (denomination >= 7 && denomination <= 13)
            game->Tableau[static_cast<int>(card.Suit)]->FaceUp.push_back(card);
        else
            game->Waste->FaceDown.push_back(card);
    }
    for (int suit = 0; suit < 4; ++suit)
        std::sort(game->Tableau[suit]->FaceUp.begin(), game->Tableau[suit]->FaceUp.end(),
                  [](const Card& a, const Card& b) { return a.Denomination > b.Denomination; });
    return game;
}

void RunChecks(benchmark::State& state, Game& game) {
    size_t commands = 0;
    const auto subscription =
        game.OnAutocompleteAvailable.Add([&commands](const auto& plan) { commands = plan ? plan->size() : 0; });
    for (auto _ : state)
        game.CheckAutocomplete();
    if (commands == 0)
        state.SkipWithError("no plan");
    state.counters["commands"] = static_cast<double>(commands);
}

// The planner alone: a game with no history and a manager that keeps no record.
void AutocompletePlanWithNoFaceDownCard(benchmark::State& state) {
    const auto game = GameWithNoFaceDownCard();
    RunChecks(state, *game);
}

// The check as the app runs it: the database manager keeps the snapshot record, history included, and the
// game has made state.range(0) deals and recycles.
void AutocompleteCheckAfterHistory(benchmark::State& state) {
    const DataFolder folder;
    const auto game = GameWithNoFaceDownCard();
    game->ReplacePersistenceManager(std::make_shared<DatabaseManager>());
    for (int64_t i = 0; i < state.range(0); ++i) {
        PlayOperation(*game);
        Engine::MainThread::Pump();
    }
    Connection::Instance().Flush(std::chrono::seconds{30});
    RunChecks(state, *game);
}

BENCHMARK(AutocompletePlanWithNoFaceDownCard)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(AutocompleteCheckAfterHistory)
    ->Arg(20)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

} // namespace
