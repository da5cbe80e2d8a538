#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace Velmora {

enum class GameStartType { New = 0, Replay = 1, Continue = 2, PlayOn = 3 };

// The text "Game_Start" carries; throws std::invalid_argument for a value outside the enumeration.
inline std::string_view ToAnalyticsString(GameStartType type) {
    switch (type) {
    case GameStartType::New: return "new";
    case GameStartType::Replay: return "replay";
    case GameStartType::Continue: return "continue";
    case GameStartType::PlayOn: return "play_on";
    }
    throw std::invalid_argument("No analytics text for the game start type " + std::to_string(static_cast<int>(type)));
}

} // namespace Velmora
