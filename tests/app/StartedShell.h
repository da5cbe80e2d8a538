#pragma once

#include "app/ShellScene.h"
#include "host/DesktopAndroid.h"
#include "host/DesktopPlugins.h"
#include "lib/Json.h"
#include "platform/core/SDK.h"

// The game's scene as the executable builds it on the desktop, whose answers to the platform's plugins the
// platform's start-up needs.
inline void BuildDesktopShellScene() {
    Host::RegisterDesktopPlugins();
    Host::RegisterDesktopAndroid();
    BuildShellScene();
}

// The scene with the remote settings already delivered, so that its start-up runs through on the first frame
// instead of waiting the second it allows them.
inline void BuildStartedShellScene() {
    BuildDesktopShellScene();
    Velmora::SDK::RemoteConfig().NewValuesFetched(Lib::Json::object());
}
