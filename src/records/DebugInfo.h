#pragma once

#include <string_view>

namespace Solitaire::Persistence {

// Sends the analytics event "debug_info" with one parameter; main thread only.
void TrackDebugInfo(std::string_view parameter, std::string_view value);

} // namespace Solitaire::Persistence
