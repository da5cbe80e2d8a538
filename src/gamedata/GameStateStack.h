#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Solitaire::Persistence::GameState {

// One pile of the running game, table "GameStateStack". An empty pile has empty texts, never NULL.
struct Stack {
    std::optional<int32_t> Id;
    std::optional<int32_t> GameId;
    std::string Kind;
    std::string Uid;
    // Card ids joined by ",", bottom first.
    std::string FaceDown;
    std::string FaceUp;
};

} // namespace Solitaire::Persistence::GameState
