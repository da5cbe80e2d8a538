#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Solitaire::Games::Solitaire {

// The scoring scheme of a game; stored by name in the snapshot.
enum class ScoreType : int32_t { None = 0, Standard = 1, Vegas = 2, VegasCumulative = 3 };

std::string ScoreTypeName(ScoreType scoreType);
// Empty for a text that names no scheme.
std::optional<ScoreType> ScoreTypeFromName(std::string_view name);

} // namespace Solitaire::Games::Solitaire
