#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/GameStateAction.h"

namespace Solitaire::Persistence::GameState {

// One undo-history entry, table "GameStateBatch"; its rows' ids give the history order.
struct Batch {
    std::optional<int32_t> Id;
    std::string Uid;
    std::optional<int32_t> GameId;

    // Memory only.
    std::vector<std::shared_ptr<Action>> Actions;
};

} // namespace Solitaire::Persistence::GameState
