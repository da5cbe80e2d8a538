#include "records/DebugInfo.h"

#include <string>

#include "engine/Log.h"

namespace Solitaire::Persistence {

void TrackDebugInfo(std::string_view parameter, std::string_view value) {
    Engine::Log::Warning("debug_info " + std::string(parameter) + ": " + std::string(value));
}

} // namespace Solitaire::Persistence
