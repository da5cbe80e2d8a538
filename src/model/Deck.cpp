#include "model/Deck.h"

#include <algorithm>
#include <charconv>
#include <fmt/format.h>
#include <set>
#include <utility>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "model/ModelException.h"

namespace Solitaire::Common {
namespace {

constexpr std::string_view WinnableWord = "winnable";

std::vector<Card> ReadCardList(std::string_view list) {
    std::vector<Card> cards;
    size_t start = 0;
    while (true) {
        const size_t comma = list.find(',', start);
        cards.push_back(Card::FromId(list.substr(start, comma - start)));
        if (comma == std::string_view::npos) {
            break;
        }
        start = comma + 1;
    }
    return cards;
}

// A damaged saved game must become a new game, not a board with missing or impossible cards.
void RequireFullDeck(const std::vector<Card>& cards) {
    if (cards.size() != 52) {
        throw ModelException(fmt::format("A deck needs 52 cards, the text has {}", cards.size()));
    }
    std::set<std::pair<int32_t, int32_t>> seen;
    for (const Card& card : cards) {
        const auto denomination = static_cast<int32_t>(card.Denomination);
        const auto suit = static_cast<int32_t>(card.Suit);
        if (denomination < 2 || denomination > 14 || suit < 0 || suit > 3) {
            throw ModelException(fmt::format("Invalid card {} in the deck", card.Id()));
        }
        if (!seen.emplace(denomination, suit).second) {
            throw ModelException(fmt::format("Card {} appears twice in the deck", card.Id()));
        }
    }
}

int32_t ParseSeed(std::string_view text) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() && !text.empty() ? value : 0;
}

int32_t SeedFromClock() {
    const Engine::LocalDateTime now = Engine::Clock::LocalNow();
    return now.Millisecond + now.Second * 1000 + now.Minute * 100000;
}

} // namespace

Deck::Deck(std::vector<Card> cards, bool winable, int32_t seed)
    : Cards(std::move(cards)), isWinnable(winable), deckSeed(seed) {
    for (const Card& card : Cards) {
        Index.insert_or_assign(card.Id(), card);
    }
}

const Card& Deck::operator[](std::string_view id) const {
    const auto found = Index.find(id);
    if (found == Index.end()) {
        throw ModelException(fmt::format("Card {} is not in the deck", id));
    }
    return found->second;
}

Deck Deck::GetRandomDeck(int32_t seed) {
    std::vector<Card> cards;
    cards.reserve(52);
    for (int32_t suit = 0; suit < 4; ++suit) {
        for (int32_t denomination = 2; denomination <= 14; ++denomination) {
            cards.push_back({static_cast<Suit>(suit), static_cast<Denomination>(denomination)});
        }
    }
    if (seed == 0) {
        seed = SeedFromClock();
    }
    Engine::Random::InitState(seed);
    // One key per card in the order above; the stable sort fixes the deck for a seed.
    std::vector<std::pair<float, Card>> keyed;
    keyed.reserve(cards.size());
    for (const Card& card : cards) {
        keyed.emplace_back(Engine::Random::Value(), card);
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& left, const auto& right) { return left.first < right.first; });
    for (size_t i = 0; i < keyed.size(); ++i) {
        cards[i] = keyed[i].second;
    }
    return Deck(std::move(cards), false, seed);
}

std::string Deck::SerializeToString() const {
    std::string text;
    for (const Card& card : Cards) {
        if (!text.empty()) {
            text += ',';
        }
        text += card.Id();
    }
    return fmt::format("{};{}[{}]", text, isWinnable ? WinnableWord : "random", deckSeed);
}

Deck Deck::DeserializeFromString(std::string_view data) {
    std::string_view list = data;
    bool winnable = false;
    int32_t seed = 0;
    const size_t separator = data.find(';');
    if (separator != std::string_view::npos && separator != 0) {
        list = data.substr(0, separator);
        const std::string_view rest = data.substr(separator + 1);
        const size_t open = rest.find('[');
        if (open == std::string_view::npos) {
            Engine::Log::Info("Cannot parse a deck from a string. Error=the seed has no opening bracket");
        } else {
            winnable = rest.substr(0, open) == WinnableWord;
            const size_t close = rest.find(']', open + 1);
            if (close == std::string_view::npos) {
                Engine::Log::Info("Cannot parse a deck from a string. Error=the seed has no closing bracket");
            } else {
                seed = ParseSeed(rest.substr(open + 1, close - open - 1));
            }
        }
    }
    std::vector<Card> cards = ReadCardList(list);
    RequireFullDeck(cards);
    return Deck(std::move(cards), winnable, seed);
}

} // namespace Solitaire::Common
