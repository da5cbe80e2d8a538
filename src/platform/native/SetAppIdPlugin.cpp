/*
 * Returns the plugin's cached id when there is one; otherwise asks Java and waits for a message or
 * the timeout, whichever comes first. The message passes through the scene component's Completed
 * list to OnCompleted, which stores the id and completes the task source being waited on. Both are
 * static, so requests share them.
 */
#include "platform/native/SetAppIdPlugin.h"

#include "engine/CancellationToken.h"
#include "engine/Delay.h"
#include "engine/GameObject.h"
#include "engine/JavaBridge.h"
#include "engine/Scene.h"
#include "engine/WhenAny.h"

namespace Velmora {

SetAppIdPluginCallback::SetAppIdPluginCallback() {
    RegisterMessage("OnCompleted", [this](const std::string& answer) { Completed.Raise(answer); });
}

Engine::Task<std::optional<std::string>> SetAppIdPlugin::RequestSetAppId() {
    const std::string cached = Engine::JavaBridge::CallStatic(JavaClass, "getCachedSetAppId").AsString().value_or("");
    if (!cached.empty())
        co_return cached;
    // Without a new source, the one completed by an earlier request would end the wait below at
    // once.
    tcs = {};
    appId.reset();
    if (!androidCallback) {
        Engine::GameObject& object = Engine::GameObject::Create(std::string(CallbackObjectName));
        // Keeps the receiver alive when a scene load falls within the wait.
        object.OwnerScene().DontDestroyOnLoad(object);
        auto& component = object.AddComponent<SetAppIdPluginCallback>();
        androidCallback = component;
        completedSubscription = component.Completed.Add(&SetAppIdPlugin::OnCompleted);
    }
    Engine::JavaBridge::CallStatic(JavaClass, "getSetAppId");
    const Engine::CancellationTokenSource timeout;
    co_await Engine::WhenAny(tcs.Task(), Engine::Delay(AnswerTimeoutMilliseconds, timeout.Token()));
    // An answer ends the wait early; its timer is not left behind.
    timeout.Cancel();
    // The stored id decides the outcome, not which task finished: after a timeout it is still
    // unset.
    if (!appId || appId->empty())
        co_return std::nullopt;
    co_return appId;
}

void SetAppIdPlugin::OnCompleted(const std::string& answer) {
    // Stored before the task completes, because the resumed request reads appId and not the task's
    // value.
    appId = answer;
    tcs.TrySetResult(answer);
}

} // namespace Velmora
