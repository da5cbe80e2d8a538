#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/CallbackList.h"
#include "engine/Task.h"
#include "platform/native/IDFAPlugin.h"

namespace Velmora {

// The advertising id, asked of the plugin once and cached for the process.
class IDFAHelper {
public:
    static constexpr std::string_view ZeroIDFA = IDFAPlugin::ZeroIDFA;

    // The cached id, or the zero id when none is cached.
    static std::string Get();
    // The cached id, or the plugin's answer; the zero id when none came within ten one-second waits.
    static Engine::Task<std::string> GetAsync();
    // Forgets the cached id and asks again; raises ForceRefreshed once the answer is in.
    static Engine::Task<std::string> ForceRefresh();

    static inline Engine::CallbackList<> ForceRefreshed;

    // Forgets the cached id.
    static void UnitTestCleanup() { idfa.reset(); }

private:
    static inline std::optional<std::string> idfa;
};

} // namespace Velmora
