/*
 * Builds decks from a seed or from saved text, writes them back and finds cards by id. Both ways
 * of making a deck end in the constructor, which fills the slot index that Find relies on. Saved
 * text passes through ReadCardList and RequireFullDeck first, so a bad card list throws before a
 * Deck exists, whereas a bad tail only costs the flag or the seed.
 */
#include "model/Deck.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <fmt/format.h>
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
        // After the last comma the length is computed from npos and is far too large, and substr
        // cuts it to the end of the text. An empty item, as after a trailing comma, has no colon
        // and makes FromId throw.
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
    // With exactly 52 cards, each with a valid slot and none repeated, every slot must be taken,
    // so no separate search for missing cards is needed.
    if (cards.size() != 52) {
        throw ModelException(fmt::format("A deck needs 52 cards, the text has {}", cards.size()));
    }
    uint64_t seen = 0;
    for (const Card& card : cards) {
        const int slot = card.Slot();
        if (slot < 0) {
            throw ModelException(fmt::format("Invalid card {} in the deck", card.Id()));
        }
        // Slots go up to 51, so the mask and the shifted one must be 64 bits wide.
        const uint64_t bit = uint64_t{1} << slot;
        if ((seen & bit) != 0) {
            throw ModelException(fmt::format("Card {} appears twice in the deck", card.Id()));
        }
        seen |= bit;
    }
}

// Stricter than the parser for card ids: spaces and a plus sign fail. On "12x" value already holds
// 12 although the result is false, so callers must go by the result.
bool ParseWhole(std::string_view text, int32_t& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() && !text.empty();
}

int32_t ParseSeed(std::string_view text) {
    int32_t value = 0;
    return ParseWhole(text, value) ? value : 0;
}

int32_t SeedFromClock() {
    const Engine::LocalDateTime now = Engine::Clock::LocalNow();
    // At 5 minutes, 7 seconds and 250 milliseconds this gives 500000 + 7000 + 250 = 507250.
    // Seconds and milliseconds stay below 60000, so different minutes never overlap.
    return now.Millisecond + now.Second * 1000 + now.Minute * 100000;
}

} // namespace

Deck::Deck(std::vector<Card> cards, bool winable, int32_t seed)
    : Cards(std::move(cards)), isWinnable(winable), deckSeed(seed) {
    for (size_t i = 0; i < Cards.size(); ++i) {
        const int slot = Cards[i].Slot();
        if (slot >= 0) {
            // Stored plus one because 0 means absent. These are positions, not pointers, so a
            // copied deck finds its own cards. The index is filled only here, so reordering Cards
            // later would make lookups return wrong cards.
            Index[slot] = static_cast<int32_t>(i + 1);
        }
    }
}

const Card& Deck::operator[](std::string_view id) const {
    const Card* const card = Find(id);
    if (card == nullptr) {
        throw ModelException(fmt::format("Card {} is not in the deck", id));
    }
    // The reference points into Cards and lasts only as long as that vector is left unchanged.
    return *card;
}

// Only a card's own id finds it: "014:0" or "+14:0" name no card, as in a lookup by text.
const Card* Deck::Find(std::string_view id) const {
    const size_t colon = id.find(':');
    if (colon == std::string_view::npos) {
        return nullptr;
    }
    int32_t denomination = 0;
    int32_t suit = 0;
    if (!ParseWhole(id.substr(0, colon), denomination) || !ParseWhole(id.substr(colon + 1), suit)) {
        return nullptr;
    }
    const Card wanted{static_cast<Suit>(suit), static_cast<Denomination>(denomination)};
    const int slot = wanted.Slot();
    if (slot >= 0) {
        // "014:0" parses to 14 and 0, which is slot 48, but that slot's id is "14:0", so the
        // lookup fails.
        if (Card::SlotId(slot) != id) {
            return nullptr;
        }
        return Index[slot] == 0 ? nullptr : &Cards[Index[slot] - 1];
    }
    if (wanted.Id() != id) {
        return nullptr;
    }
    // A card outside the enumerations has no slot; the later of equal cards wins.
    const auto found = std::find(Cards.rbegin(), Cards.rend(), wanted);
    return found == Cards.rend() ? nullptr : &*found;
}

Deck Deck::GetRandomDeck(int32_t seed) {
    std::vector<Card> cards;
    cards.reserve(52);
    // This order is part of what a seed means: the keys are handed out along it, so swapping the
    // loops would change the deck of every seed.
    for (int32_t suit = 0; suit < 4; ++suit) {
        for (int32_t denomination = 2; denomination <= 14; ++denomination) {
            cards.push_back({static_cast<Suit>(suit), static_cast<Denomination>(denomination)});
        }
    }
    if (seed == 0) {
        seed = SeedFromClock();
    }
    // Must follow the replacement of seed 0 and precede the first Value call, so that the stored
    // seed reproduces the deck.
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
    // A real card takes at most four characters and a comma, and the longest tail, "winnable" with
    // a negative ten-digit seed, takes 22, so one allocation is enough.
    text.reserve(Cards.size() * 5 + 24);
    for (const Card& card : Cards) {
        if (!text.empty()) {
            text += ',';
        }
        text += card.Id();
    }
    text += ';';
    text += isWinnable ? WinnableWord : "random";
    text += '[';
    text += std::to_string(deckSeed);
    text += ']';
    return text;
}

Deck Deck::DeserializeFromString(std::string_view data) {
    std::string_view list = data;
    bool winnable = false;
    int32_t seed = 0;
    const size_t separator = data.find(';');
    // A text that starts with ";" is kept whole as the list, and its first item then fails as a
    // card id.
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
                // For "winnable[42]" the brackets are at 8 and 11, so two characters are read.
                // Without a closing bracket the flag read above stays and the seed remains 0.
                seed = ParseSeed(rest.substr(open + 1, close - open - 1));
            }
        }
    }
    std::vector<Card> cards = ReadCardList(list);
    RequireFullDeck(cards);
    return Deck(std::move(cards), winnable, seed);
}

} // namespace Solitaire::Common
