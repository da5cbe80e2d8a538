/*
 * Answers Android system calls on the desktop with Java objects built from named fields and
 * lambdas. A caller takes the activity from the player class, builds a Uri and an Intent from it,
 * and passes the intent to startActivity, which reads the action and data back through the
 * intent's own methods. Failures are thrown as Java exceptions, as Android would report them. The
 * haptic record is a single list, filled by the view and read by the query function.
 */
#include "host/DesktopAndroid.h"

#include <fmt/format.h>
#include <memory>
#include <string>

#include "engine/Application.h"
#include "engine/JavaBridge.h"
#include "engine/ProcessLauncher.h"

namespace Host {
namespace {

using Engine::JavaArgs;
using Engine::JavaBridge;
using Engine::JavaException;
using Engine::JavaObject;
using Engine::JavaObjectPtr;
using Engine::JavaValue;

constexpr std::string_view ApplicationDetailsSettings = "android.settings.APPLICATION_DETAILS_SETTINGS";

std::vector<int>& Performed() {
    static std::vector<int> performed;
    return performed;
}

// A missing argument reads as a null value, so handlers need no length check. The result may point
// into args and must not be kept beyond the call.
const JavaValue& Argument(const JavaArgs& args, size_t index) {
    static const JavaValue null;
    return index < args.size() ? args[index] : null;
}

void RegisterUri() {
    auto uri = std::make_shared<JavaObject>("android.net.Uri");
    uri->Method("fromParts", [](const JavaArgs& args) {
        std::string text = Argument(args, 0).AsString().value_or("") + ":" + Argument(args, 1).AsString().value_or("");
        // The fragment is optional: "package", "com.example.game" and null give
        // "package:com.example.game", without a "#".
        if (const auto fragment = Argument(args, 2).AsString())
            text += "#" + *fragment;
        auto parsed = std::make_shared<JavaObject>("android.net.Uri");
        // The text is captured by value because the Uri object outlives this call.
        parsed->Method("toString", [text](const JavaArgs&) { return JavaValue(text); });
        return JavaValue(parsed);
    });
    JavaBridge::RegisterClass("android.net.Uri", uri);
}

void RegisterIntent() {
    // Instead of one shared object, this class gets a function that builds a new intent from the
    // constructor's arguments.
    JavaBridge::RegisterClass("android.content.Intent", nullptr, [](const JavaArgs& args) {
        const std::string action = Argument(args, 0).AsString().value_or("");
        const JavaObjectPtr uri = Argument(args, 1).AsObject();
        // An intent without a Uri has empty data, which startActivity matches to no page.
        const std::string data = uri ? uri->Call("toString").AsString().value_or("") : "";
        auto intent = std::make_shared<JavaObject>("android.content.Intent");
        // The desktop acts on the action and data alone.
        intent->Method("getAction", [action](const JavaArgs&) { return JavaValue(action); })
            .Method("getDataString", [data](const JavaArgs&) { return JavaValue(data); })
            .Method("addCategory", [](const JavaArgs&) { return JavaValue(); })
            .Method("setFlags", [](const JavaArgs&) { return JavaValue(); });
        return intent;
    });
}

void StartActivity(const JavaArgs& args) {
    const JavaObjectPtr intent = Argument(args, 0).AsObject();
    if (!intent)
        throw JavaException("java.lang.NullPointerException: startActivity without an intent");
    const std::string action = intent->Call("getAction").AsString().value_or("");
    const std::string data = intent->Call("getDataString").AsString().value_or("");
    // The launch comes last in the condition, so a process starts only for this application's own
    // settings page. If the launch fails, control falls through to the same exception as for an
    // unknown action.
    if (action == ApplicationDetailsSettings && data == "package:" + Engine::Application::Identifier() &&
        Engine::ProcessLauncher::Start({"gnome-control-center", "applications"}))
        return;
    throw JavaException(
        fmt::format("android.content.ActivityNotFoundException: No Activity found to handle {} {}", action, data));
}

JavaObjectPtr PackageManager() {
    auto manager = std::make_shared<JavaObject>("android.content.pm.PackageManager");
    manager->Method("getPackageInfo", [](const JavaArgs& args) {
        const std::string name = Argument(args, 0).AsString().value_or("");
        // Only this application counts as installed; any other package name gets Android's
        // name-not-found exception.
        if (name != Engine::Application::Identifier())
            throw JavaException("android.content.pm.PackageManager$NameNotFoundException: " + name);
        auto info = std::make_shared<JavaObject>("android.content.pm.PackageInfo");
        info->Field("versionCode", Engine::Application::VersionCode())
            .Field("versionName", Engine::Application::Version());
        return JavaValue(info);
    });
    return manager;
}

void RegisterPlayer() {
    auto activity = std::make_shared<JavaObject>("android.app.Activity");
    // The identifier is read when the method is called, not at registration.
    activity->Method("getPackageName", [](const JavaArgs&) { return JavaValue(Engine::Application::Identifier()); })
        .Method("getPackageManager", [](const JavaArgs&) { return JavaValue(PackageManager()); })
        .Method("startActivity", [](const JavaArgs& args) {
            StartActivity(args);
            return JavaValue();
        });
    auto view = std::make_shared<JavaObject>("android.view.View");
    view->Method("performHapticFeedback", [](const JavaArgs& args) {
        Performed().push_back(Argument(args, 0).AsInt());
        // True is Android's answer for feedback that was performed; here the constant has only
        // been recorded.
        return JavaValue(true);
    });
    auto player = std::make_shared<JavaObject>(std::string(JavaBridge::PlayerClass));
    player->Field("currentActivity", activity).Field("currentView", view);
    JavaBridge::RegisterClass(std::string(JavaBridge::PlayerClass), player);
}

void RegisterHapticFeedbackConstants() {
    // Android's values.
    auto constants = std::make_shared<JavaObject>("android.view.HapticFeedbackConstants");
    constants->Field("LONG_PRESS", 0).Field("VIRTUAL_KEY", 1).Field("KEYBOARD_TAP", 3);
    JavaBridge::RegisterClass("android.view.HapticFeedbackConstants", constants);
}

} // namespace

// Emptying the haptic record first lets a repeated registration start from a clean list.
void RegisterDesktopAndroid() {
    Performed().clear();
    RegisterUri();
    RegisterIntent();
    RegisterPlayer();
    RegisterHapticFeedbackConstants();
}

// Returns a copy, so haptics played later do not change a result already taken.
std::vector<int> PerformedHapticFeedback() { return Performed(); }

} // namespace Host
