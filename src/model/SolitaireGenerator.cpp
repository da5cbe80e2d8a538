#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <memory_resource>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Random.h"
#include "model/CardExtensions.h"
#include "model/DealThreeSolitaire.h"
#include "model/ModelException.h"
#include "model/Solitaire.h"
#include "platform/core/SDK.h"

namespace Solitaire::Games::Solitaire {

using Common::Card;
using Common::CardExtensions;
using Common::Denomination;
using Common::Stack;
using Common::Suit;

namespace {

// Every move of the reverse play takes the top face-up card of a pile, and nobody listens to the working game,
// so the moves go straight to the piles instead of through commands and events.
void MoveTop(Stack& source, Stack& destination) {
    destination.FaceUp.push_back(source.FaceUp.back());
    source.FaceUp.pop_back();
}

// The tableau rule of CanMergeStacks for a single card, without the temporary pile that test builds.
bool TableauTakes(const Stack& pile, const Card& card) {
    if (pile.FaceUp.empty())
        return card.Denomination == Denomination::King;
    return CardExtensions::NextMergedWith(card, pile.FaceUp.back());
}

// One random float per item, drawn in list order, then a stable ascending sort by them. The lists are short
// (piles, or the stock), so the keys live on the stack and an insertion sort keeps equal keys in order.
template <typename T>
void SortByRandomKeys(std::vector<T>& items) {
    std::array<std::byte, 52 * sizeof(std::pair<float, T>)> buffer;
    std::pmr::monotonic_buffer_resource arena(buffer.data(), buffer.size());
    std::pmr::vector<std::pair<float, T>> keyed(&arena);
    keyed.reserve(items.size());
    for (const T& item : items) {
        std::pair<float, T> entry{Engine::Random::Value(), item};
        auto position = keyed.end();
        while (position != keyed.begin() && entry.first < (position - 1)->first)
            --position;
        keyed.insert(position, entry);
    }
    for (size_t i = 0; i < items.size(); ++i)
        items[i] = keyed[i].second;
}

int32_t Negated(int32_t seed) { return static_cast<int32_t>(0u - static_cast<uint32_t>(seed)); }

// A watch-only game of the class on the random deck of the seed (which seeds the generator), arranged.
template <typename Game>
std::unique_ptr<Game> ArrangedGame(int32_t seed) {
    if (seed == 0)
        seed = Engine::Clock::LocalNow().Millisecond;
    auto game = std::make_unique<Game>(Common::Deck::GetRandomDeck(seed), nullptr, true);
    game->ArrangeSolvableLayout();
    return game;
}

// A failed generation is reported and tried once more with the negated seed; a second failure reaches the
// caller.
template <typename Game>
Common::Deck GenerateWithRetry(int32_t seed, const std::string& failureEvent) {
    try {
        return Game::GenerateSolvableGame(seed)->ConvertGameToDeck();
    } catch (const std::exception& error) {
        Velmora::SDK::Analytics().LogEvent(
            failureEvent, Velmora::StringPayload{{"exception", error.what()}, {"seed", std::to_string(seed)}});
    }
    return Game::GenerateSolvableGame(Negated(seed))->ConvertGameToDeck();
}

} // namespace

Common::Deck Solitaire::GenerateSolvableDeck(int32_t seed) {
    return GenerateWithRetry<Solitaire>(seed, "Solitaire_GenerateSolvableDeckException");
}

std::unique_ptr<Solitaire> Solitaire::GenerateSolvableGame(int32_t seed) {
    auto game = ArrangedGame<Solitaire>(seed);
    game->DeckSeed = game->Deck.deckSeed;
    game->DeckIsWinnable = true;
    return game;
}

Common::Deck DealThreeSolitaire::GenerateSolvableDeck(int32_t seed) {
    return GenerateWithRetry<DealThreeSolitaire>(seed, "DealThreeSolitaire_GenerateSolvableDeckException");
}

// Unlike the draw-one generator it keeps the random deck's seed and flag, so its deck text says "random".
std::unique_ptr<DealThreeSolitaire> DealThreeSolitaire::GenerateSolvableGame(int32_t seed) {
    return ArrangedGame<DealThreeSolitaire>(seed);
}

Common::Deck Solitaire::ConvertGameToDeck() const {
    std::vector<Card> cards;
    cards.reserve(52);
    for (const auto& pile : Tableau) {
        cards.insert(cards.end(), pile->FaceDown.begin(), pile->FaceDown.end());
        cards.insert(cards.end(), pile->FaceUp.begin(), pile->FaceUp.end());
    }
    cards.insert(cards.end(), Waste->FaceDown.begin(), Waste->FaceDown.end());
    return Common::Deck(std::move(cards), DeckIsWinnable, DeckSeed);
}

// Plays the game backwards from the finished position to a starting layout. The order of the random draws
// fixes the deck for a seed: never change it.
void Solitaire::ArrangeSolvableLayout() {
    // Room for every card a pile can take here, so that the moves below never grow a list.
    const auto empty = [](Stack& pile) {
        pile.FaceDown.clear();
        pile.FaceUp.clear();
        pile.FaceUp.reserve(Card::SlotCount);
    };
    for (const auto& pile : Tableau)
        empty(*pile);
    for (const auto& pile : Foundations)
        empty(*pile);
    empty(*Waste);
    for (int i = 0; i < 4; ++i) {
        const auto suit = static_cast<Suit>(i);
        Foundations[i]->FaceUp.push_back({suit, Denomination::Ace});
        for (int d = 2; d <= 13; ++d)
            Foundations[i]->FaceUp.push_back({suit, static_cast<Denomination>(d)});
    }

    // The pile lists of the steps below are made once and refilled: allocating them anew in every pass cost
    // more than the reverse play itself.
    std::vector<Stack*> sources;
    sources.reserve(Foundations.size());
    int budget = 24; // how often the random steps may still send a card to the waste
    for (int pass = 0; pass < 40; ++pass) {
        sources.clear();
        for (const auto& foundation : Foundations)
            if (foundation->Size() > 1)
                sources.push_back(foundation.get());
        SortByRandomKeys(sources);
        const auto placed = std::find_if(sources.begin(), sources.end(), [this](Stack* source) {
            for (int t = 0; t < 3; ++t)
                if (TableauTakes(*Tableau[t], source->FaceUp.back())) {
                    MoveTop(*source, *Tableau[t]);
                    return true;
                }
            return false;
        });
        if (placed != sources.end())
            continue;
        const float v = Engine::Random::Value();
        if (budget > 0 && v > 0.25f) {
            MoveTop(*sources[Engine::Random::Range(0, static_cast<int32_t>(sources.size()))], *Waste);
            --budget;
        }
    }

    std::vector<Stack*> candidates;
    candidates.reserve(3 + Foundations.size());
    for (int b = 0; b < 4; ++b) {
        Stack& target = *Tableau[6 - b];
        while (target.Size() < 7 - b) {
            candidates.clear();
            for (int t = 0; t < 3; ++t)
                if (!Tableau[t]->FaceUp.empty())
                    candidates.push_back(Tableau[t].get());
            const float withFoundations = Engine::Random::Value();
            if (withFoundations > 0.5f || candidates.empty())
                for (const auto& foundation : Foundations)
                    if (!foundation->FaceUp.empty())
                        candidates.push_back(foundation.get());
            // A short pile would deal differently from the arranged layout: the deck would not be winnable.
            if (candidates.empty())
                throw Common::ModelException("Not enough cards to fill " + target.Uid);
            Stack* const picked = candidates[Engine::Random::Range(0, static_cast<int32_t>(candidates.size()))];
            const auto ace = std::find_if(Foundations.begin(), Foundations.end(), [](const auto& foundation) {
                return !foundation->FaceUp.empty() && foundation->FaceUp.back().Denomination == Denomination::Ace;
            });
            const float v = Engine::Random::Value();
            if (ace != Foundations.end() && v < static_cast<float>(b + 1) * 0.25f) {
                MoveTop(**ace, target);
                continue;
            }
            const float w = Engine::Random::Value();
            if (budget > 0 && w > 0.6f) {
                MoveTop(*picked, *Waste);
                --budget;
            } else {
                MoveTop(*picked, target);
            }
        }
    }

    std::vector<Stack*> nonEmpty;
    nonEmpty.reserve(Foundations.size());
    for (int c = 0; c < 3; ++c) {
        Stack* current = nullptr;
        for (int t = 0; t < 3; ++t)
            if (Tableau[t]->FaceDown.empty() && (current == nullptr || Tableau[t]->Size() < current->Size()))
                current = Tableau[t].get();
        if (current == nullptr)
            throw Common::ModelException("No tableau pile left to lay out");
        while (current->Size() >= 2) {
            MoveTop(*current, *Waste);
            --budget; // may go below zero here
        }
        while (current->Size() < 3 - c) {
            Stack* source = nullptr;
            for (int t = 0; t < 3; ++t) {
                Stack* const pile = Tableau[t].get();
                if (pile != current && pile->FaceDown.empty() && !pile->FaceUp.empty() &&
                    (source == nullptr || pile->FaceUp.size() < source->FaceUp.size()))
                    source = pile;
            }
            // Drawn even when there is no such pile, so that every seed consumes the same way.
            const float fromFoundation = Engine::Random::Value();
            if (source == nullptr || fromFoundation > 0.5f) {
                nonEmpty.clear();
                for (const auto& foundation : Foundations)
                    if (!foundation->FaceUp.empty())
                        nonEmpty.push_back(foundation.get());
                SortByRandomKeys(nonEmpty);
                if (!nonEmpty.empty())
                    source = nonEmpty.front();
            }
            if (source == nullptr)
                throw Common::ModelException("No card left to lay out " + current->Uid);
            Stack* destination = current;
            if (budget > 0 && Engine::Random::Value() > 0.5f) {
                destination = Waste.get();
                --budget;
            }
            MoveTop(*source, *destination);
        }
        const auto turned = current->FaceUp.begin() + (2 - c);
        current->FaceDown.insert(current->FaceDown.end(), current->FaceUp.begin(), turned);
        current->FaceUp.erase(current->FaceUp.begin(), turned);
    }

    for (const auto& foundation : Foundations)
        while (!foundation->FaceUp.empty())
            MoveTop(*foundation, *Waste);

    std::vector<std::vector<Card>> lists;
    for (int t = 0; t < 3; ++t) {
        std::vector<Card> cards = std::move(Tableau[t]->FaceDown);
        cards.insert(cards.end(), Tableau[t]->FaceUp.begin(), Tableau[t]->FaceUp.end());
        lists.push_back(std::move(cards));
    }
    std::stable_sort(lists.begin(), lists.end(), [](const auto& a, const auto& b) { return a.size() < b.size(); });
    for (int t = 0; t < 3; ++t) {
        Tableau[t]->FaceDown.clear();
        Tableau[t]->FaceUp = std::move(lists[t]);
    }

    for (const auto& pile : Tableau) {
        if (pile->FaceUp.empty())
            throw Common::ModelException(pile->Uid + " has no face-up card");
        const auto top = pile->FaceUp.end() - 1;
        pile->FaceDown.insert(pile->FaceDown.end(), pile->FaceUp.begin(), top);
        pile->FaceUp.erase(pile->FaceUp.begin(), top);
    }

    // Each deal of the forward game must show on top the card the reverse play sent to the waste last.
    std::vector<Card>& waste = Waste->FaceUp;
    const auto dealSize = static_cast<size_t>(Waste->DealSize());
    if (waste.size() % dealSize != 0)
        throw Common::ModelException("The waste holds " + std::to_string(waste.size()) +
                                     " cards, not a whole number of deals");
    for (size_t group = 0; group < waste.size(); group += dealSize)
        std::reverse(waste.begin() + static_cast<std::ptrdiff_t>(group),
                     waste.begin() + static_cast<std::ptrdiff_t>(group + dealSize));
    Waste->FaceDown.insert(Waste->FaceDown.end(), waste.begin(), waste.end());
    waste.clear();

    ShuffleWasteStack();
}

void Solitaire::ShuffleWasteStack() { SortByRandomKeys(Waste->FaceDown); }

void DealThreeSolitaire::ShuffleWasteStack() {}

} // namespace Solitaire::Games::Solitaire
