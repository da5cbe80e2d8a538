#pragma once

#include <memory>

#include "model/Solitaire.h"

namespace Solitaire::Games::Solitaire {

// Klondike dealing three cards at a time; with a waste deal size of 1 it is also the last-three-cards game.
class DealThreeSolitaire : public Solitaire {
public:
    DealThreeSolitaire(Common::Deck deck, std::shared_ptr<GameState::Game> entity, bool toWatch);

    void SetupStacks() override;
    // Standard scoring, or at most two recycles of a game whose type is "DealThreeSolitaire".
    bool CanRotateStack() const override;
    // The first three recycles are free, and a recycle is not a counted move.
    bool RotateWasteStack() override;
    int32_t GetReward(int32_t actionCode) const override;
    // The draw-three stock keeps its order.
    void ShuffleWasteStack() override;
    std::string ClassName() const override { return "DealThreeSolitaire"; }

    static Common::Deck GenerateSolvableDeck(int32_t seed);
    static std::unique_ptr<DealThreeSolitaire> GenerateSolvableGame(int32_t seed);
};

} // namespace Solitaire::Games::Solitaire
