#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Solitaire::Persistence::GameState {

// One command of a history batch, table "GameStateAction".
struct Action {
    std::optional<int32_t> Id;
    std::optional<int32_t> BatchId;
    std::string Kind;
    // Only a Move has a card and a destination; the others store NULL.
    std::optional<std::string> Card;
    std::string SourceStack;
    std::optional<std::string> DestinationStack;
    // Only a Flip turns cards; the others store 0.
    int32_t FlipCount = 0;
    int32_t ScoreReward = 0;
};

} // namespace Solitaire::Persistence::GameState
