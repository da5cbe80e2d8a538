#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace Velmora {

enum class GameEndReason { Win = 0, Lose = 1, Abandon = 2, Discontinue = 3, Draw = 4 };

// The member's name in lower case, as "Game_End" carries it; throws std::invalid_argument for a value outside
// the enumeration.
inline std::string_view ToAnalyticsString(GameEndReason reason) {
    switch (reason) {
    case GameEndReason::Win: return "win";
    case GameEndReason::Lose: return "lose";
    case GameEndReason::Abandon: return "abandon";
    case GameEndReason::Discontinue: return "discontinue";
    case GameEndReason::Draw: return "draw";
    }
    throw std::invalid_argument("No analytics text for the game end reason " +
                                std::to_string(static_cast<int>(reason)));
}

} // namespace Velmora
