/*
 * Ties the stored debug-log choice to the logger settings and starts the platform, then the game,
 * from the engine's component callbacks.
 */
#include "platform/core/BaseApplication.h"

#include "engine/FireAndForget.h"
#include "engine/PlayerPrefs.h"
#include "platform/network/GameServerConfig.h"
#include "platform/core/SDK.h"
#include "platform/storage/PlayerPrefsEx.h"

namespace Velmora {

bool BaseApplication::EnableDebugLogs() {
    return PlayerPrefsEx::GetBool(EnableLogsPrefsKey, SDK::Settings().DebugLogsEnabled());
}

void BaseApplication::SetEnableDebugLogs(bool enabled) {
    PlayerPrefsEx::SetBool(EnableLogsPrefsKey, enabled);
    // Written out at once, so the choice does not depend on a later save.
    Engine::PlayerPrefs::Save();
    UpdateDebugLogsSettings();
}

void BaseApplication::UpdateDebugLogsSettings() { SDK::Settings().SetDebugLogsEnabled(EnableDebugLogs()); }

void BaseApplication::Awake() {
    instance = this;
    // Applied before SDK::Init so that logging during start-up already follows the stored choice.
    UpdateDebugLogsSettings();
    SDK::Init(GameServerConfig::Load());
}

void BaseApplication::Start() { Engine::FireAndForget(AppStart()); }

Engine::Task<void> BaseApplication::AppStart() { co_return; }

} // namespace Velmora
