/*
 * Measures the cost of asking for a hint in the middle of a game. Sixteen games are built from
 * seeded decks and advanced by following their own hints, all before timing starts. The timed loop
 * then cycles through them and calls Hint alone, which leaves every game in place for the next
 * round.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "model/Card.h"
#include "model/Move.h"
#include "model/Solitaire.h"

namespace {

using Solitaire::Common::Card;
using Solitaire::Common::Stack;
using Game = Solitaire::Games::Solitaire::Solitaire;

// Plays what the hint suggests first when it is a legal move, otherwise deals or recycles.
void PlayHintedOperation(Game& game) {
    const auto hint = game.Hint();
    if (!hint.empty()) {
        // A first entry of another kind gives null here and, like an empty hint or a refused
        // merge, falls through to the deal or recycle.
        if (const auto* move = dynamic_cast<const Solitaire::Games::Solitaire::Actions::Move*>(hint.front().get())) {
            Card card;
            Stack* destination = nullptr;
            int32_t offset = 0;
            move->GetMoveInfo(card, destination, offset);
            const auto run = game.GetStackByCard(card).GetSubStack(card, 0);
            if (game.CanMergeStacks(run.get(), destination)) {
                game.MoveCardOntoStack(card, *destination);
                return;
            }
        }
    }
    // While face-down cards remain, the || stops before RotateWasteStack, so a recycle is tried
    // only once they run out.
    if (!game.Waste->FaceDown.empty() || !game.RotateWasteStack())
        game.DealCardsFromWasteStack();
}

// Games of winnable decks after 30 hinted operations.
std::vector<std::unique_ptr<Game>> MidGamePositions() {
    std::vector<std::unique_ptr<Game>> games;
    for (int32_t seed = 1; seed <= 16; ++seed) {
        auto game = std::make_unique<Game>(Game::GenerateSolvableDeck(seed), nullptr, true);
        game->DealCards();
        for (int i = 0; i < 30; ++i)
            PlayHintedOperation(*game);
        games.push_back(std::move(game));
    }
    return games;
}

void HintOnMidGamePositions(benchmark::State& state) {
    const auto games = MidGamePositions();
    // Grows without a reset; the modulo by the 16 games wraps it, so the 17th iteration asks the
    // first game again.
    size_t next = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(games[next++ % games.size()]->Hint());
}

BENCHMARK(HintOnMidGamePositions)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace
