#include "model/Card.h"

#include <charconv>
#include <fmt/format.h>

#include "model/ModelException.h"

namespace Solitaire::Common {
namespace {

int32_t ParseWholeNumber(std::string_view text, std::string_view id) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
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

} // namespace

std::string Card::Id() const {
    return fmt::format("{}:{}", static_cast<int32_t>(Denomination), static_cast<int32_t>(Suit));
}

Card Card::FromId(std::string_view id) {
    const size_t colon = id.find(':');
    if (colon == std::string_view::npos) {
        throw ModelException(fmt::format("Invalid card id \"{}\"", id));
    }
    Card card;
    card.Denomination = static_cast<Common::Denomination>(ParseWholeNumber(id.substr(0, colon), id));
    card.Suit = static_cast<Common::Suit>(ParseWholeNumber(id.substr(colon + 1), id));
    return card;
}

std::string Card::ToString() const { return fmt::format("({} of {})", DenominationName(Denomination), SuitName(Suit)); }

int32_t Card::GetHashCode() const { return static_cast<int32_t>(Denomination) * 11 + static_cast<int32_t>(Suit) * 13; }

std::optional<Card> Card::NextForFoundation() const {
    if (Denomination == Denomination::King) {
        return std::nullopt;
    }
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
    return value >= 2 && value <= 14 ? names[value - 2] : std::to_string(value);
}

} // namespace Solitaire::Common
