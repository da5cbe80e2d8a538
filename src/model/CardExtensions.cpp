/*
 * Compares two cards by colour and by rank, with the Ace as 1, to answer whether one can lie on
 * the other or whether a run could link them. The rank tests rest on RankWithAceLow and the colour
 * tests on IsRed and IsBlack, so a change to one of these reaches the merge and fill rules as
 * well.
 */
#include "model/CardExtensions.h"

namespace Solitaire::Common {
namespace {

// Colours alternate along a run, so an odd distance needs different colours and an even one the
// same. The difference must be positive: in C++ a negative odd number gives -1 for % 2 and would
// take the wrong branch. Both callers test that first.
bool SameParityRun(int difference, const Card& card, const Card& otherCard) {
    return difference % 2 == 1 ? CardExtensions::DifferentColorFrom(card, otherCard)
                               : CardExtensions::SameColorAs(card, otherCard);
}

} // namespace

bool CardExtensions::IsRed(const Card& card) { return card.Suit == Suit::Hearts || card.Suit == Suit::Diamonds; }

bool CardExtensions::IsBlack(const Card& card) { return card.Suit == Suit::Spades || card.Suit == Suit::Clubs; }

bool CardExtensions::SameColorAs(const Card& card, const Card& otherCard) {
    return (IsRed(card) && IsRed(otherCard)) || (IsBlack(card) && IsBlack(otherCard));
}

bool CardExtensions::DifferentColorFrom(const Card& card, const Card& otherCard) {
    return (IsRed(card) && IsBlack(otherCard)) || (IsBlack(card) && IsRed(otherCard));
}

bool CardExtensions::SameSuitAs(const Card& card, const Card& otherCard) { return card.Suit == otherCard.Suit; }

bool CardExtensions::SameDenominationAs(const Card& card, const Card& otherCard) {
    return card.Denomination == otherCard.Denomination;
}

int CardExtensions::RankWithAceLow(const Card& card) {
    return card.Denomination == Denomination::Ace ? 1 : static_cast<int>(card.Denomination);
}

bool CardExtensions::NextByDenominationTo(const Card& card, const Card& otherCard) {
    return RankWithAceLow(card) == RankWithAceLow(otherCard) + 1;
}

bool CardExtensions::PreviousByDenominationTo(const Card& card, const Card& otherCard) {
    return NextByDenominationTo(otherCard, card);
}

bool CardExtensions::NextMergedWith(const std::optional<Card>& card, const std::optional<Card>& otherCard) {
    // The arguments are swapped in the rank test because the lower card lies on the higher: a red
    // Six on a black Seven passes.
    return card && otherCard && DifferentColorFrom(*card, *otherCard) && NextByDenominationTo(*otherCard, *card);
}

bool CardExtensions::PreviousMergedWith(const Card& card, const Card& otherCard) {
    return DifferentColorFrom(card, otherCard) && NextByDenominationTo(card, otherCard);
}

bool CardExtensions::CanBeFilledUpTo(const Card& card, const Card& otherCard) {
    const int difference = RankWithAceLow(otherCard) - RankWithAceLow(card);
    // From the Five of Hearts up to the Eight of Spades the difference is 3, odd, and the colours
    // differ, so a black Six and a red Seven could fill the gap. Equal ranks give 0 and fail.
    return difference > 0 && SameParityRun(difference, card, otherCard);
}

bool CardExtensions::CanBeFilledDownTo(const Card& card, const Card& otherCard) {
    const int difference = RankWithAceLow(card) - RankWithAceLow(otherCard);
    return difference > 0 && SameParityRun(difference, card, otherCard);
}

} // namespace Solitaire::Common
