/*
 * Converts cards between three forms: the value itself, its "denomination:suit" text and a slot
 * from 0 to 51. Slot decides what counts as a real card, and Id asks it first so that a real
 * card's text comes from the ready table while another card's text is formatted. FromId reads the
 * text back without a range check, so a caller that needs a real card must test Slot for -1
 * afterwards.
 */
#include "model/Card.h"

#include <array>
#include <charconv>
#include <fmt/format.h>

#include "model/ModelException.h"

namespace Solitaire::Common {
namespace {

// Drops outer spaces and one plus sign, then requires the rest to be a number: " +7 " gives 7,
// while "7x", an empty part and a value beyond 32 bits throw. The whole id is passed along only
// for the message.
int32_t ParseWholeNumber(std::string_view text, std::string_view id) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    // std::from_chars accepts a minus sign but no plus, so the plus has to go before the call.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
        throw ModelException(fmt::format("Invalid card id \"{}\"", id));
    }
    return value;
}

// Ids are written for every card of every save and clone, so the real cards' ids are not formatted each time.
constexpr std::array<std::string_view, Card::SlotCount> SlotIds = {
    "2:0",  "2:1",  "2:2",  "2:3",  "3:0",  "3:1",  "3:2",  "3:3",  "4:0",  "4:1",  "4:2",  "4:3",  "5:0",
    "5:1",  "5:2",  "5:3",  "6:0",  "6:1",  "6:2",  "6:3",  "7:0",  "7:1",  "7:2",  "7:3",  "8:0",  "8:1",
    "8:2",  "8:3",  "9:0",  "9:1",  "9:2",  "9:3",  "10:0", "10:1", "10:2", "10:3", "11:0", "11:1", "11:2",
    "11:3", "12:0", "12:1", "12:2", "12:3", "13:0", "13:1", "13:2", "13:3", "14:0", "14:1", "14:2", "14:3",
};

} // namespace

std::string Card::Id() const {
    const int slot = Slot();
    if (slot >= 0) {
        return std::string(SlotId(slot));
    }
    // A default Card has denomination 0 and so no slot; it is written as "0:0".
    return fmt::format("{}:{}", static_cast<int32_t>(Denomination), static_cast<int32_t>(Suit));
}

// The bounds check of at() throws std::out_of_range for a bad slot; the -1 of Slot becomes a huge
// index and throws too.
std::string_view Card::SlotId(int slot) { return SlotIds.at(static_cast<size_t>(slot)); }

int Card::Slot() const {
    const auto denomination = static_cast<int32_t>(Denomination);
    const auto suit = static_cast<int32_t>(Suit);
    if (denomination < 2 || denomination > 14 || suit < 0 || suit > 3) {
        return -1;
    }
    // Four suits per denomination, counted from the Two: the Queen of Hearts (12, 1) gives 10 * 4
    // + 1 = 41, where SlotIds holds "12:1". The table and this formula must keep the same order.
    return (denomination - 2) * 4 + suit;
}

Card Card::FromId(std::string_view id) {
    const size_t colon = id.find(':');
    if (colon == std::string_view::npos) {
        throw ModelException(fmt::format("Invalid card id \"{}\"", id));
    }
    Card card;
    card.Denomination = static_cast<Common::Denomination>(ParseWholeNumber(id.substr(0, colon), id));
    // Only the first colon splits the id; a second one stays in the suit part and makes it fail.
    card.Suit = static_cast<Common::Suit>(ParseWholeNumber(id.substr(colon + 1), id));
    return card;
}

std::string Card::ToString() const { return fmt::format("({} of {})", DenominationName(Denomination), SuitName(Suit)); }

// No two of the 52 real cards share a hash, because suits differ by at most 3 and 11 and 13 have
// no common factor.
int32_t Card::GetHashCode() const { return static_cast<int32_t>(Denomination) * 11 + static_cast<int32_t>(Suit) * 13; }

std::optional<Card> Card::NextForFoundation() const {
    if (Denomination == Denomination::King) {
        return std::nullopt;
    }
    // The Ace is 14, so adding one would leave the enumeration; the King had to return earlier
    // because 13 + 1 would give the Ace.
    const auto next = Denomination == Denomination::Ace
                          ? Denomination::Two
                          : static_cast<Common::Denomination>(static_cast<int32_t>(Denomination) + 1);
    return Card{Suit, next};
}

std::string SuitName(Suit suit) {
    static const char* const names[] = {"Spades", "Hearts", "Diamonds", "Clubs"};
    const auto value = static_cast<int32_t>(suit);
    return value >= 0 && value <= 3 ? names[value] : std::to_string(value);
}

std::string DenominationName(Denomination denomination) {
    static const char* const names[] = {"Two",  "Three", "Four", "Five",  "Six",  "Seven", "Eight",
                                        "Nine", "Ten",   "Jack", "Queen", "King", "Ace"};
    const auto value = static_cast<int32_t>(denomination);
    // The names start at the Two, hence the shift: the Ace, 14, reads names[12].
    return value >= 2 && value <= 14 ? names[value - 2] : std::to_string(value);
}

} // namespace Solitaire::Common
