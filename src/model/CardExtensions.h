#pragma once

#include <optional>

#include "model/Card.h"

namespace Solitaire::Common {

// Relations between two cards. "One rank above" counts the Ace below the Two, so nothing lies above the
// King and nothing below the Ace. A suit outside the enumeration has no colour: every colour test with it
// is false.
class CardExtensions {
public:
    CardExtensions() = delete;

    static bool SameColorAs(const Card& card, const Card& otherCard);
    static bool SameSuitAs(const Card& card, const Card& otherCard);
    static bool SameDenominationAs(const Card& card, const Card& otherCard);
    // card is exactly one rank above otherCard.
    static bool NextByDenominationTo(const Card& card, const Card& otherCard);
    // otherCard is exactly one rank above card.
    static bool PreviousByDenominationTo(const Card& card, const Card& otherCard);
    // card can lie on otherCard in a tableau; false when either is missing.
    static bool NextMergedWith(const std::optional<Card>& card, const std::optional<Card>& otherCard);
    // Colours differ and card is one rank above otherCard.
    static bool PreviousMergedWith(const Card& card, const Card& otherCard);
    // otherCard is higher and an alternating-colour run could join the two.
    static bool CanBeFilledUpTo(const Card& card, const Card& otherCard);
    // otherCard is lower and an alternating-colour run could join the two.
    static bool CanBeFilledDownTo(const Card& card, const Card& otherCard);

    static bool IsRed(const Card& card);
    static bool IsBlack(const Card& card);
    static bool DifferentColorFrom(const Card& card, const Card& otherCard);
    // The Ace counted as 1.
    static int RankWithAceLow(const Card& card);
};

} // namespace Solitaire::Common
