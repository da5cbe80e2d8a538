#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/Card.h"

namespace Solitaire::Common {

// The 52 cards in deal order (index 0 is dealt first) with the flag and seed the deal came from.
class Deck {
public:
    Deck() = default;
    // Builds Index by card id; when two cards share an id the later one wins.
    Deck(std::vector<Card> cards, bool winable, int32_t seed);

    // The card with that id; throws ModelException for an id the deck lacks.
    const Card& operator[](std::string_view id) const;

    // Seed 0 is replaced by a seed from the local clock, and the deck keeps the seed actually used.
    static Deck GetRandomDeck(int32_t seed);

    // "id,id,...;winnable[seed]" or "...;random[seed]".
    std::string SerializeToString() const;
    // Keeps the lenient tail (a malformed one is logged and read as far as it goes) but throws ModelException
    // unless the card list holds 52 distinct valid card ids.
    static Deck DeserializeFromString(std::string_view data);

    std::vector<Card> Cards;
    bool isWinnable = false;
    int32_t deckSeed = 0;

private:
    const Card* Find(std::string_view id) const;

    // By card slot: the position in Cards plus one, 0 for a card the deck lacks. Every clone and restore looks
    // up each card by id, so this is an array rather than a map of texts.
    std::array<int32_t, Card::SlotCount> Index{};
};

} // namespace Solitaire::Common
