#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/CallbackList.h"
#include "engine/Component.h"
#include "engine/ObjectHandle.h"

namespace Velmora {

// Receives the advertising-id plugin's late answers, sent to the scene object "IDFAPluginAndroidCallback".
class IDFAPluginAndroidCallback : public Engine::Component {
public:
    IDFAPluginAndroidCallback();

    Engine::CallbackList<const std::string&> Success;
    Engine::CallbackList<> Error;
};

// The advertising-id plugin. Its answer is the id, ";" and the limit flag: true means the player limited
// tracking, so the zero id stands in for the id.
class IDFAPlugin {
public:
    enum class Status { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };
    using Callback = std::function<void(const std::string& idfa, bool trackingEnabled)>;

    static constexpr std::string_view ZeroIDFA = "00000000-0000-0000-0000-000000000000";
    static constexpr std::string_view JavaClass = "com.velmora.idfaplugin.IDFAPlugin";
    static constexpr std::string_view CallbackObjectName = "IDFAPluginAndroidCallback";

    // Answers at once from the plugin's cache, or later through the callback object. Java exceptions, and a
    // cached answer not in the answer form, propagate.
    static bool RequestIDFA(Callback callback);

    // There is no tracking prompt on this platform.
    static Status AuthorizationStatus() { return Status::Authorized; }
    static void RequestAuthorization(const std::function<void(Status)>& callback) { callback(Status::Authorized); }

private:
    static void InvokeIDFACallback(const std::string& answer);
    static void OnSuccess(const std::string& answer) { InvokeIDFACallback(answer); }
    static void OnError();

    static inline Engine::ObjectHandle<IDFAPluginAndroidCallback> androidCallback;
    static inline Callback requestIDFACallback;
    static inline Engine::Subscription successSubscription;
    static inline Engine::Subscription errorSubscription;
};

} // namespace Velmora
