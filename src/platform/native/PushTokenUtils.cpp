/*
 * Asks the Java plugin for a push token and polls a scene component until a message has filled the
 * token in. The component is created when its handle is empty and keeps the last token it
 * received.
 */
#include "platform/native/PushTokenUtils.h"

#include "engine/Delay.h"
#include "engine/GameObject.h"
#include "engine/JavaBridge.h"

namespace Velmora {

PushTokenCallbackBehaviour::PushTokenCallbackBehaviour() {
    RegisterMessage("OnPushTokenReceived", [this](const std::string& token) { PushToken = token; });
}

Engine::Task<std::optional<std::string>> PushTokenUtils::GetAndroidPushToken(int attemptsCount,
                                                                             Engine::CancellationToken cancellation) {
    // The receiver is set up before the plugin is asked, so that it exists when the answer is
    // sent.
    if (!pushTokenCallbackBehaviour)
        pushTokenCallbackBehaviour =
            Engine::GameObject::Create(std::string(CallbackObjectName)).AddComponent<PushTokenCallbackBehaviour>();
    Engine::JavaBridge::CallStatic(JavaClass, "getPushToken");
    for (int attempt = 0; attempt < attemptsCount; ++attempt) {
        // The object is not kept across scene loads: a load during the wait loses the answer.
        const PushTokenCallbackBehaviour* callback = pushTokenCallbackBehaviour.Get();
        // The check comes before each wait: with three attempts it runs at about 0, 1 and 2
        // seconds. A token kept from an earlier call is returned at once, and an empty one counts
        // as no answer.
        if (callback && callback->PushToken && !callback->PushToken->empty())
            co_return callback->PushToken;
        co_await Engine::Delay(1000, cancellation);
    }
    co_return std::nullopt;
}

} // namespace Velmora
