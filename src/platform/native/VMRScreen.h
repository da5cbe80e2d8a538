#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/CallbackList.h"

namespace Velmora {

class RemoteConfig;

// The screen density used for every physical-size decision: a remote override for the device model, else
// the built-in density of that Apple model, else the engine's value. Never 0: overrides that are not
// positive count as unknown and are skipped.
class VMRScreen {
public:
    static constexpr std::string_view OverridesKey = "ios_screen_dpi_overrides";

    static float dpi();
    // Reads the override map of the remote configuration (none when missing or unusable).
    static void UpdateOverrides();

    // The configuration the overrides come from, handed in by start-up; none (or no source) means no
    // overrides. Read at the first dpi, which follows the configuration's updates from then on.
    static void SetRemoteConfigSource(std::function<RemoteConfig*()> source);
    // Back to the unread state: the next dpi subscribes and reads the overrides again.
    static void UnitTestCleanup();

private:
    static inline std::function<RemoteConfig*()> remoteConfigSource;
    static inline bool initialized = false;
    static inline std::optional<std::map<std::string, float>> overrides;
    static inline Engine::Subscription updatedSubscription;
};

} // namespace Velmora
