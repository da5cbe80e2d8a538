#pragma once

#include "app/ShellScene.h"
#include "lib/Json.h"
#include "platform/core/SDK.h"

// The game's scene with the remote settings already delivered, so that its start-up runs through on the first
// frame instead of waiting the second it allows them.
inline void BuildStartedShellScene() {
    BuildShellScene();
    Velmora::SDK::RemoteConfig().NewValuesFetched(Lib::Json::object());
}
