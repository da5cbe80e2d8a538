#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "model/Card.h"
#include "model/Deck.h"
#include "model/Move.h"
#include "model/Solitaire.h"

namespace {

using Solitaire::Common::Card;
using Solitaire::Common::Deck;
using Solitaire::Common::Denomination;
using Solitaire::Common::Stack;
using Solitaire::Common::Suit;
using Game = Solitaire::Games::Solitaire::Solitaire;

// Plays what the hint suggests first when it is a legal move, otherwise deals or recycles.
void PlayHintedOperation(Game& game) {
    const auto hint = game.Hint();
    if (!hint.empty()) {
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
    size_t next = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(games[next++ % games.size()]->Hint());
}

// Every card face up: the tableau holds Seven to King of each suit, the stock and waste the rest, so the plan
// deals and recycles as well as moving the tableau home.
void AutocompletePlanWithNoFaceDownCard(benchmark::State& state) {
    Game game(Deck::GetRandomDeck(7), nullptr, false);
    for (const auto& [name, stack] : game.IndexedStacks) {
        stack->FaceDown.clear();
        stack->FaceUp.clear();
    }
    for (const Card& card : game.Deck.Cards) {
        const auto denomination = static_cast<int>(card.Denomination);
        if (denomination >= 7 && denomination <= 13)
            game.Tableau[static_cast<int>(card.Suit)]->FaceUp.push_back(card);
        else
            game.Waste->FaceDown.push_back(card);
    }
    for (int suit = 0; suit < 4; ++suit)
        std::sort(game.Tableau[suit]->FaceUp.begin(), game.Tableau[suit]->FaceUp.end(),
                  [](const Card& a, const Card& b) { return a.Denomination > b.Denomination; });
    bool planned = false;
    const auto subscription =
        game.OnAutocompleteAvailable.Add([&planned](const auto& plan) { planned = plan.has_value(); });
    for (auto _ : state)
        game.CheckAutocomplete();
    if (!planned)
        state.SkipWithError("no plan");
}

BENCHMARK(HintOnMidGamePositions)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(AutocompletePlanWithNoFaceDownCard)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace
