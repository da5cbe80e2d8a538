/*
 * Turns scoring schemes into texts and back through one table, so both directions agree on every
 * listed scheme.
 */
#include "gamedata/ScoreType.h"

#include <array>
#include <utility>

namespace Solitaire::Games::Solitaire {
namespace {

constexpr std::array<std::pair<ScoreType, std::string_view>, 4> Names{{
    {ScoreType::None, "None"},
    {ScoreType::Standard, "Standard"},
    {ScoreType::Vegas, "Vegas"},
    {ScoreType::VegasCumulative, "VegasCumulative"},
}};

} // namespace

std::string ScoreTypeName(ScoreType scoreType) {
    for (const auto& [value, name] : Names) {
        if (value == scoreType) {
            return std::string(name);
        }
    }
    // A value outside the table becomes its number, 7 giving "7"; ScoreTypeFromName does not know
    // such a text and returns nothing for it.
    return std::to_string(static_cast<int32_t>(scoreType));
}

std::optional<ScoreType> ScoreTypeFromName(std::string_view name) {
    for (const auto& [value, text] : Names) {
        if (text == name) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace Solitaire::Games::Solitaire
