#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Solitaire::Common {

enum class Suit : int32_t { Spades = 0, Hearts = 1, Diamonds = 2, Clubs = 3 };

// The Ace carries the highest value; rules that need it below the Two say so.
enum class Denomination : int32_t {
    Two = 2,
    Three = 3,
    Four = 4,
    Five = 5,
    Six = 6,
    Seven = 7,
    Eight = 8,
    Nine = 9,
    Ten = 10,
    Jack = 11,
    Queen = 12,
    King = 13,
    Ace = 14
};

// A card is a value: two cards with the same suit and denomination are the same card everywhere.
struct Card {
    Common::Suit Suit = Common::Suit::Spades;
    Common::Denomination Denomination{};

    // "denomination:suit", e.g. "14:0" for the Ace of Spades; the only stored form of a card.
    std::string Id() const;
    // 0 to 51 for a card of the enumerations' values, -1 for any other.
    int Slot() const;
    // The id of the card in that slot (0 to 51), without formatting.
    static std::string_view SlotId(int slot);
    // No range check; a text without ":" or with a part that is not a whole number throws ModelException.
    static Card FromId(std::string_view id);
    // "(Ace of Spades)"; for logs only.
    std::string ToString() const;
    int32_t GetHashCode() const;
    // The next card of this suit on a foundation: Ace gives Two, King gives none.
    std::optional<Card> NextForFoundation() const;

    bool operator==(const Card&) const = default;

    static constexpr int SlotCount = 52;
};

// Enumeration names; a value outside the enumeration gives its number.
std::string SuitName(Suit suit);
std::string DenominationName(Denomination denomination);

} // namespace Solitaire::Common

template <>
struct std::hash<Solitaire::Common::Card> {
    size_t operator()(const Solitaire::Common::Card& card) const noexcept {
        return static_cast<size_t>(card.GetHashCode());
    }
};
