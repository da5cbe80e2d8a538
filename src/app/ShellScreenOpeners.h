#pragma once

#include "app/common/UIManager.h"
#include "engine/ObjectHandle.h"

namespace Velmora::UI {
class NavigationScreen;
}

// How the HUD opens the shell's screens on the screen stack: settings, the new-game dialog, the daily calendar
// and the win screen of the kind of game just won.
UIManager::ScreenOpeners ShellScreenOpeners(Engine::ObjectHandle<Velmora::UI::NavigationScreen> navigation);
