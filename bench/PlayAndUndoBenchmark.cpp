#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "model/Deck.h"
#include "model/Solitaire.h"

namespace {

using Solitaire::Common::Card;
using Solitaire::Common::Deck;
using Solitaire::Common::Stack;
using Game = Solitaire::Games::Solitaire::Solitaire;

constexpr int Operations = 150;

// Foundation moves, then waste cards onto the tableau, then runs that uncover a face-down card; otherwise a
// deal or a recycle. No move can be undone by a later one, so the script never loops between two positions.
bool PlayOneCardMove(Game& game) {
    std::vector<Stack*> sources{game.Waste.get()};
    for (const auto& pile : game.Tableau) {
        sources.push_back(pile.get());
    }
    for (const auto& destinations : {&game.Foundations, &game.Tableau}) {
        for (Stack* source : sources) {
            if (source->FaceUp.empty()) {
                continue;
            }
            const bool toFoundation = destinations == &game.Foundations;
            const bool fromWaste = source == game.Waste.get();
            if (!toFoundation && !fromWaste && source->FaceDown.empty()) {
                continue;
            }
            const Card card = toFoundation || fromWaste ? source->FaceUp.back() : source->FaceUp.front();
            const auto run = source->GetSubStack(card, 0);
            for (const auto& destination : *destinations) {
                if (destination.get() != source && game.CanMergeStacks(run.get(), destination.get())) {
                    game.MoveCardOntoStack(card, *destination);
                    return true;
                }
            }
        }
    }
    return false;
}

void PlayAndUndo(benchmark::State& state) {
    // A deck on which the script makes 69 card moves in its 150 operations without winning.
    const Deck deck = Deck::GetRandomDeck(402);
    for (auto _ : state) {
        Game game(deck, nullptr, false);
        game.DealCards();
        for (int i = 0; i < Operations; ++i) {
            if (!PlayOneCardMove(game)) {
                if (!game.Waste->FaceDown.empty()) {
                    game.DealCardsFromWasteStack();
                } else {
                    game.RotateWasteStack();
                }
            }
        }
        while (!game.History.empty()) {
            game.Undo();
        }
        benchmark::DoNotOptimize(game.Score());
    }
}

BENCHMARK(PlayAndUndo)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace
