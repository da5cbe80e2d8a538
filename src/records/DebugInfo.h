#pragma once

#include <functional>
#include <string_view>

namespace Solitaire::Persistence {

// Takes the "debug_info" reports of the database; the game's analytics layer installs its sender. Until one
// is installed the reports are dropped. Main thread only.
using DebugInfoReporter = std::function<void(std::string_view parameter, std::string_view value)>;
void SetDebugInfoReporter(DebugInfoReporter reporter);

// Sends the analytics event "debug_info" with one parameter; main thread only.
void TrackDebugInfo(std::string_view parameter, std::string_view value);

} // namespace Solitaire::Persistence
