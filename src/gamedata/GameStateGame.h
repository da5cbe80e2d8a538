#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/GameStateBatch.h"
#include "gamedata/GameStateStack.h"

namespace Solitaire::Persistence::GameState {

// The running game, table "GameStateGame" (one row). The game, its piles and batches hold these same
// records for their whole life, so later saves replace the rows that earlier saves created.
struct Game {
    std::optional<int32_t> Id;
    std::string Kind;
    std::string Deck;
    int32_t SecondsOfGameTime = 0;
    std::string ScoreType;
    int32_t Score = 0;
    int32_t WastePileFlipCount = 0;
    int32_t MoveCount = 0;
    int32_t FoundationStreak = 0;
    int32_t UndoCount = 0;
    int32_t HintsCount = 0;

    // Memory only.
    std::vector<std::shared_ptr<Stack>> Stacks;
    std::vector<std::shared_ptr<Batch>> Batches;

    // The first pile record named "Waste", or none.
    std::shared_ptr<Stack> WasteStack() const;
    // Pile records whose name contains "Tableau" / "Foundation", in list order.
    std::vector<std::shared_ptr<Stack>> TableauStacks() const;
    std::vector<std::shared_ptr<Stack>> FoundationStacks() const;
};

} // namespace Solitaire::Persistence::GameState
