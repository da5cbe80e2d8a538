/*
 * Picks a card's face by turning the denomination into an index and the suit into one of four
 * arrays.
 */
#include "app/common/CardSkin.h"

using Solitaire::Common::Denomination;
using Solitaire::Common::Suit;

std::optional<Engine::Sprite> CardSkin::GetSpriteForCard(const Solitaire::Common::Card& card) const {
    // Two gives 0 and Ace 12, which relies on consecutive denomination values.
    const int index = static_cast<int>(card.Denomination) - static_cast<int>(Denomination::Two);
    // The four arrays are equally long, so one size serves for all.
    if (index < 0 || index >= static_cast<int>(spadesCards.size())) {
        return std::nullopt;
    }
    switch (card.Suit) {
    case Suit::Spades: return spadesCards[index];
    case Suit::Hearts: return heartsCards[index];
    case Suit::Diamonds: return diamondsCards[index];
    case Suit::Clubs: return clubsCards[index];
    }
    return std::nullopt;
}
