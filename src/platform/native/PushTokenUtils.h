#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/CancellationToken.h"
#include "engine/Component.h"
#include "engine/ObjectHandle.h"
#include "engine/Task.h"

namespace Velmora {

// Receives the push-token plugin's answer, sent to the scene object "PushTokenCallback".
class PushTokenCallbackBehaviour : public Engine::Component {
public:
    PushTokenCallbackBehaviour();

    // None until an answer came.
    std::optional<std::string> PushToken;
};

class PushTokenUtils {
public:
    static constexpr std::string_view JavaClass = "com.velmora.PushTokenUtils";
    static constexpr std::string_view CallbackObjectName = "PushTokenCallback";

    // Asks the plugin and checks for its answer once a second, attemptsCount times; none when no token came.
    // Java exceptions fail the task; a cancellation ends the wait with the task cancelled.
    static Engine::Task<std::optional<std::string>> GetAndroidPushToken(int attemptsCount,
                                                                        Engine::CancellationToken cancellation = {});

private:
    static inline Engine::ObjectHandle<PushTokenCallbackBehaviour> pushTokenCallbackBehaviour;
};

} // namespace Velmora
