#pragma once

#include <cstdint>
#include <optional>

#include "lib/Json.h"

namespace Velmora {

// The general-purpose conversion of a configuration value to a plain type: numbers convert (floats to
// integers rounding halves to even, out of range fails), booleans are 1 and 0, texts are parsed, a JSON
// null gives zero or false, a container fails. nullopt is a failure.
std::optional<int32_t> ToInt32(const Lib::Json& value);
std::optional<int64_t> ToInt64(const Lib::Json& value);
std::optional<float> ToSingle(const Lib::Json& value);
std::optional<bool> ToBoolean(const Lib::Json& value);

} // namespace Velmora
