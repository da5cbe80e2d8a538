/*
 * Redistributes face-down cards in the model and records what each affected view has to show. Run
 * turns the waste back into the stock, pools the face-down cards and draws one for each place that
 * a view stands for. It may then swap a playable card to the place the next deal uncovers,
 * correcting the recorded views to match.
 */
#include "board/FaceDownShuffle.h"

#include <algorithm>

#include "engine/Random.h"
#include "model/Solitaire.h"

using Solitaire::Common::Card;
using Solitaire::Common::Stack;
using Game = Solitaire::Games::Solitaire::Solitaire;

namespace {

struct Slot {
    Stack* Pile;
    size_t Position;
};

// The first of piles whose face-down list holds card, with the card's place in it.
std::optional<Slot> FindFaceDown(const std::vector<Stack*>& piles, const Card& card) {
    for (Stack* pile : piles)
        if (const auto found = std::find(pile->FaceDown.begin(), pile->FaceDown.end(), card);
            found != pile->FaceDown.end())
            return Slot{pile, static_cast<size_t>(found - pile->FaceDown.begin())};
    return std::nullopt;
}

// Removes what it returns, so repeated draws give each pooled card once; the pool must not be
// empty.
Card GetRandomItemFromList(std::vector<Card>& pool) {
    const auto index = static_cast<size_t>(Engine::Random::Range(0, static_cast<int32_t>(pool.size())));
    const Card taken = pool[index];
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(index));
    return taken;
}

bool AnyPileAccepts(const Game& game, const Card& card) {
    for (const auto* piles : {&game.Tableau, &game.Foundations})
        for (const auto& pile : *piles)
            if (game.CanMergeStacks(card, pile.get()))
                return true;
    return false;
}

} // namespace

std::optional<FaceDownShuffle> FaceDownShuffle::Run(Game& game, const std::vector<Card>& viewCards, float helpChance) {
    Stack& waste = *game.Waste;
    if (waste.Size() == 0)
        return std::nullopt;
    std::vector<Stack*> sources;
    for (const auto& pile : game.Tableau)
        sources.push_back(pile.get());
    // Checked before the waste joins the sources, because stock cards alone do not justify a
    // shuffle.
    if (std::all_of(sources.begin(), sources.end(), [](const Stack* pile) { return pile->FaceDown.empty(); }))
        return std::nullopt;
    sources.push_back(&waste);

    FaceDownShuffle result;
    // Two cards left with a deal size of 3 give 2.
    result.dealCount = std::min(waste.Size(), waste.DealSize());
    // Must come before the pool is gathered, so that the cards turned back take part.
    if (const auto upCount = static_cast<int32_t>(waste.FaceUp.size()); upCount > 0)
        game.TriggerCardUnFlipped(waste, upCount);

    std::vector<Card> pool;
    for (const Stack* pile : sources)
        pool.insert(pool.end(), pile->FaceDown.begin(), pile->FaceDown.end());
    result.count = pool.size();
    std::vector<Card> helpful;
    std::copy_if(pool.begin(), pool.end(), std::back_inserter(helpful),
                 [&game](const Card& card) { return AnyPileAccepts(game, card); });

    // Every place is found before one is written. Otherwise a card just dealt into one place could
    // be found there for a later view, and that place would be filled twice while another was
    // missed.
    std::vector<std::pair<size_t, Slot>> slots;
    for (size_t view = 0; view < viewCards.size(); ++view)
        if (const auto slot = FindFaceDown(sources, viewCards[view]))
            slots.emplace_back(view, *slot);
    for (const auto& [view, slot] : slots) {
        const Card drawn = GetRandomItemFromList(pool);
        slot.Pile->FaceDown[slot.Position] = drawn;
        result.shown.push_back({view, drawn});
    }

    if (Engine::Random::Value() > helpChance && !helpful.empty())
        result.PlaceHelpfulCard(game, helpful);
    return result;
}

void FaceDownShuffle::PlaceHelpfulCard(Game& game, const std::vector<Card>& helpful) {
    const Card card = helpful[static_cast<size_t>(Engine::Random::Range(0, static_cast<int32_t>(helpful.size())))];
    Stack& stock = *game.Waste;
    // The stock is not empty here, since Run gave up on an empty pile and turned the waste back.
    // Ten cards with a deal size of 3 give index 7; two cards give 0.
    const int stockCount = static_cast<int>(stock.FaceDown.size());
    // The place whose card the next deal leaves on top of the waste.
    const size_t index = stockCount >= stock.DealSize() ? static_cast<size_t>(stockCount - stock.DealSize()) : 0;
    std::vector<Stack*> piles;
    for (const auto& pile : game.Tableau)
        piles.push_back(pile.get());
    piles.push_back(&stock);
    const std::optional<Slot> from = FindFaceDown(piles, card);
    if (!from)
        return;
    // A swap keeps every card in the game exactly once; if the card already lies at index, nothing
    // changes.
    const Card other = stock.FaceDown[index];
    from->Pile->FaceDown[from->Position] = other;
    stock.FaceDown[index] = card;
    ShowInstead(card, other);
}

// Exchanges the two cards among the recorded views. The else keeps a view that was just changed
// from being changed straight back.
void FaceDownShuffle::ShowInstead(const Card& was, const Card& now) {
    for (Shown& view : shown)
        if (view.Card == was)
            view.Card = now;
        else if (view.Card == now)
            view.Card = was;
}
