#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Lib {

// Standard alphabet with "=" padding.
std::string Base64Encode(std::string_view bytes);
// nullopt on characters outside the alphabet or a length that is not a whole number of quads.
std::optional<std::string> Base64Decode(std::string_view text);

} // namespace Lib
