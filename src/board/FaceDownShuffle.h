#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "model/Card.h"

namespace Solitaire::Games::Solitaire {
class Solitaire;
}

// The model's half of the shuffle: the face-down cards of the tableau and the stock are dealt anew among the
// places they hold, possibly putting one playable card where the next deal turns it up. Card views stay where
// they are; only what they show changes.
class FaceDownShuffle {
public:
    // A card view that shows another card now: its index among the cards given, and the card.
    struct Shown {
        size_t View;
        Solitaire::Common::Card Card;
    };

    // None, changing nothing, when the stock and waste are empty or no tableau card lies face down. Otherwise
    // the waste's face-up cards are turned back into the stock first (through the model, so their views turn),
    // then the cards are dealt anew. viewCards are the cards the views show, in the order the views were made.
    static std::optional<FaceDownShuffle> Run(Solitaire::Games::Solitaire::Solitaire& game,
                                              const std::vector<Solitaire::Common::Card>& viewCards, float helpChance);

    // In the order of the views.
    std::vector<Shown> shown;
    // How many cards were shuffled.
    size_t count = 0;
    // How many stock cards the next deal after the shuffle turns up: the waste's face-up count before it.
    int dealCount = 0;

private:
    void PlaceHelpfulCard(Solitaire::Games::Solitaire::Solitaire& game,
                          const std::vector<Solitaire::Common::Card>& helpful);
    void ShowInstead(const Solitaire::Common::Card& was, const Solitaire::Common::Card& now);
};
