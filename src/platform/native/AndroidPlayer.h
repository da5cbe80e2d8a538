#pragma once

#include <string_view>

#include "engine/JavaBridge.h"

namespace Velmora {

// The engine player's static object fields ("currentActivity", "currentView"); a null one throws
// JavaException, as calling through it would.
Engine::JavaObjectPtr AndroidPlayerObject(std::string_view field);

} // namespace Velmora
