#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/CallbackList.h"
#include "engine/Component.h"
#include "engine/ObjectHandle.h"
#include "engine/Task.h"
#include "engine/TaskCompletionSource.h"

namespace Velmora {

// Receives the app-set-id plugin's late answer, sent to the scene object "SetAppIdPluginAndroidCallback".
class SetAppIdPluginCallback : public Engine::Component {
public:
    SetAppIdPluginCallback();

    Engine::CallbackList<const std::string&> Completed;
};

// The app-set id: the same for this maker's apps on one device.
class SetAppIdPlugin {
public:
    static constexpr std::string_view JavaClass = "com.velmora.setappidplugin.SetAppIdPlugin";
    static constexpr std::string_view CallbackObjectName = "SetAppIdPluginAndroidCallback";
    static constexpr int AnswerTimeoutMilliseconds = 10000;

    // The cached id, or the plugin's late answer; none when it is empty or did not come within ten seconds.
    // A Java exception fails the task.
    static Engine::Task<std::optional<std::string>> RequestSetAppId();

private:
    static void OnCompleted(const std::string& answer);

    static inline Engine::ObjectHandle<SetAppIdPluginCallback> androidCallback;
    static inline Engine::Subscription completedSubscription;
    static inline Engine::TaskCompletionSource<std::string> tcs;
    static inline std::optional<std::string> appId;
};

} // namespace Velmora
