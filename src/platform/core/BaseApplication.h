#pragma once

#include <string_view>

#include "engine/Component.h"
#include "engine/ObjectHandle.h"
#include "engine/Task.h"

namespace Velmora {

// Base of the game's application component. Its creation step applies the stored debug-log choice and runs the
// platform's start-up; before the first frame it runs the game's own start-up, AppStart.
class BaseApplication : public Engine::Component {
public:
    static constexpr std::string_view EnableLogsPrefsKey = "VMR_SDK_EnableDebugLogs";

    // Set in the creation step.
    static BaseApplication* Instance() { return instance.Get(); }

    // The player's choice; the logger's current state until one is stored.
    static bool EnableDebugLogs();
    // Stores and saves the choice, then applies it at once.
    static void SetEnableDebugLogs(bool enabled);
    static void UpdateDebugLogsSettings();
    static void ToggleDebugLogs() { SetEnableDebugLogs(!EnableDebugLogs()); }

protected:
    // A game that extends the creation step runs its own first steps, then this one.
    void Awake() override;
    // Starts AppStart and lets it run on unobserved; a fault it ends with goes to the log.
    void Start() override;

    // The game's start-up.
    virtual Engine::Task<void> AppStart();

private:
    static inline Engine::ObjectHandle<BaseApplication> instance;
};

} // namespace Velmora
