#pragma once

#include "model/Card.h"
#include "model/Deck.h"
#include "model/Stack.h"

namespace Solitaire::Games {

// A card game dealt from one deck.
class Game {
public:
    explicit Game(Common::Deck deck) : Deck(std::move(deck)) {}
    virtual ~Game() = default;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Throws ModelException when no pile holds the card.
    virtual Common::Stack& GetStackByCard(const Common::Card& rootCard) const = 0;
    virtual void TriggerGameLost() = 0;

    Common::Deck Deck;
    // Set once the game is won; never cleared.
    bool Won = false;
};

} // namespace Solitaire::Games
