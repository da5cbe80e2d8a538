#include "records/DebugInfo.h"

#include "app/SolitaireAnalytics.h"

namespace Solitaire::Persistence {

void TrackDebugInfo(std::string_view parameter, std::string_view value) {
    SolitaireAnalytics::TrackEvent("debug_info", parameter, value);
}

} // namespace Solitaire::Persistence
