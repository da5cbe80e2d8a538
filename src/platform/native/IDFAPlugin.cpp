/*
 * Fetches the advertising id from the Java plugin and hands it to one stored callback. A cached
 * answer is delivered inside RequestIDFA; otherwise a scene component receives a message later and
 * raises the list that leads to OnSuccess or OnError. There is a single callback slot, so a new
 * request replaces the callback of one still waiting.
 */
#include "platform/native/IDFAPlugin.h"

#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/JavaBridge.h"
#include "engine/Scene.h"
#include "lib/Json.h"
#include "platform/config/ValueConversion.h"

namespace Velmora {

IDFAPluginAndroidCallback::IDFAPluginAndroidCallback() {
    RegisterMessage("OnSuccess", [this](const std::string& answer) { Success.Raise(answer); });
    RegisterMessage("OnError", [this](const std::string&) { Error.Raise(); });
}

bool IDFAPlugin::RequestIDFA(Callback callback) {
    // Stored before the plugin is asked, because a cached answer invokes it a few lines below.
    requestIDFACallback = std::move(callback);
    if (const auto cached = Engine::JavaBridge::CallStatic(JavaClass, "getCachedIDFA").AsString()) {
        InvokeIDFACallback(*cached);
        return true;
    }
    // The receiver is created when the handle is empty and kept across scene loads, so an answer
    // can still arrive after a scene change.
    if (!androidCallback) {
        Engine::GameObject& object = Engine::GameObject::Create(std::string(CallbackObjectName));
        object.OwnerScene().DontDestroyOnLoad(object);
        auto& component = object.AddComponent<IDFAPluginAndroidCallback>();
        androidCallback = component;
        successSubscription = component.Success.Add(&IDFAPlugin::OnSuccess);
        errorSubscription = component.Error.Add(&IDFAPlugin::OnError);
    }
    Engine::JavaBridge::CallStatic(JavaClass, "getIDFA");
    return true;
}

void IDFAPlugin::InvokeIDFACallback(const std::string& answer) {
    const size_t separator = answer.find(';');
    if (separator == std::string::npos)
        throw std::invalid_argument("The advertising id answer \"" + answer + "\" has no limit flag");
    const std::string id = answer.substr(0, separator);
    // For "abc;true" the separator is at 3 and no second one follows, so flagEnd is npos; substr
    // cuts the oversized length to the end of the text and the flag is "true". Anything after a
    // second ";" is ignored.
    const size_t flagEnd = answer.find(';', separator + 1);
    const std::string flag = answer.substr(separator + 1, flagEnd - separator - 1);
    const std::optional<bool> limited = ToBoolean(Lib::Json(flag));
    if (!limited)
        throw std::invalid_argument("The advertising id answer's limit flag \"" + flag + "\" is not a boolean");
    // Tested only after parsing, so a malformed answer throws even when there is no callback.
    if (!requestIDFACallback)
        return;
    if (*limited)
        requestIDFACallback(std::string(ZeroIDFA), false);
    else
        requestIDFACallback(id, true);
}

void IDFAPlugin::OnError() {
    if (requestIDFACallback)
        requestIDFACallback(std::string(ZeroIDFA), false);
}

} // namespace Velmora
