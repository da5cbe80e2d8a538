/*
 * Builds Java objects whose methods are C++ lambdas and registers them with JavaBridge under the
 * class names that the platform wrappers declare. Plugins used through static methods register one
 * shared object; those that callers construct register a null statics object and a factory
 * instead. Queries with an asynchronous form send their answer by JavaBridge::SendMessage to a
 * named callback object and return an empty value. The lambdas outlive the functions that create
 * them, so they capture by value.
 */
#include "host/DesktopPlugins.h"

#include <cmath>
#include <fmt/format.h>
#include <memory>
#include <string>

#include "engine/Clock.h"
#include "engine/JavaBridge.h"
#include "engine/Screen.h"
#include "engine/SystemInfo.h"
#include "host/MemInfo.h"
#include "lib/Sha256.h"
#include "platform/native/CrossPromoAppCheck.h"
#include "platform/native/IDFAPlugin.h"
#include "platform/native/LanguageCode.h"
#include "platform/native/MemoryPlugin.h"
#include "platform/native/NativeReviewRequest.h"
#include "platform/native/PushTokenUtils.h"
#include "platform/native/SetAppIdPlugin.h"
#include "platform/native/StartupTime.h"

namespace Host {
namespace {

using Engine::JavaArgs;
using Engine::JavaBridge;
using Engine::JavaObject;
using Engine::JavaValue;

// Stable for the install and apart from the device id it is made from, in the id's usual 8-4-4-4-12 form.
std::string AppSetId() {
    // The prefix makes this hash differ from a plain hash of the device id. SHA-256 gives 64
    // hexadecimal digits, of which the first 32 are used: offsets 0, 8, 12, 16 and 20 with lengths
    // 8, 4, 4, 4 and 12.
    const std::string hex = Lib::ToHex(Lib::Sha256("app-set-id:" + Engine::SystemInfo::DeviceUniqueIdentifier()));
    return fmt::format("{}-{}-{}-{}-{}", hex.substr(0, 8), hex.substr(8, 4), hex.substr(12, 4), hex.substr(16, 4),
                       hex.substr(20, 12));
}

// Makes the object that stands for a class's static side; its methods are added before or after
// registration through the shared pointer.
std::shared_ptr<JavaObject> Statics(std::string_view name) { return std::make_shared<JavaObject>(std::string(name)); }

// Both methods give the same text, the id and the tracking flag joined by a semicolon: the cached
// form returns it, the other sends it as a message.
void RegisterAdvertisingId() {
    // No advertising id leaves the desktop: the zero id, with tracking limited.
    const std::string answer = std::string(Velmora::IDFAPlugin::ZeroIDFA) + ";true";
    auto plugin = Statics(Velmora::IDFAPlugin::JavaClass);
    plugin->Method("getCachedIDFA", [answer](const JavaArgs&) { return JavaValue(answer); })
        .Method("getIDFA", [answer](const JavaArgs&) {
            // The message goes out during the call itself, before getIDFA returns, so the callback
            // object has to be in place by then.
            JavaBridge::SendMessage(std::string(Velmora::IDFAPlugin::CallbackObjectName), "OnSuccess", answer);
            return JavaValue();
        });
    JavaBridge::RegisterClass(std::string(Velmora::IDFAPlugin::JavaClass), plugin);
}

// Works like the advertising id, except that the id is computed anew at each call instead of once
// at registration. The device id is therefore not read until a caller asks, and the same device id
// gives the same answer each time.
void RegisterAppSetId() {
    auto plugin = Statics(Velmora::SetAppIdPlugin::JavaClass);
    plugin->Method("getCachedSetAppId", [](const JavaArgs&) { return JavaValue(AppSetId()); })
        .Method("getSetAppId", [](const JavaArgs&) {
            JavaBridge::SendMessage(std::string(Velmora::SetAppIdPlugin::CallbackObjectName), "OnCompleted",
                                    AppSetId());
            return JavaValue();
        });
    JavaBridge::RegisterClass(std::string(Velmora::SetAppIdPlugin::JavaClass), plugin);
}

void RegisterLocale() {
    const std::string name(Velmora::LanguageCode::JavaClass);
    // A null statics object means that this class offers only construction. The factory builds a
    // fresh object for each construction, and the locale is read when getDefaultLocale is called,
    // not when the object is made.
    JavaBridge::RegisterClass(name, nullptr, [name](const JavaArgs&) {
        auto plugin = std::make_shared<JavaObject>(name);
        plugin->Method("getDefaultLocale",
                       [](const JavaArgs&) { return JavaValue(Engine::SystemInfo::SystemLocale()); });
        return plugin;
    });
}

void RegisterMemory() {
    auto plugin = Statics(Velmora::MemoryPlugin::JavaClass);
    plugin->Method("getMemoryInfo", [](const JavaArgs&) {
        // Read at each call, so the figures are current and not those at registration.
        const MemInfo memory = ReadMemInfo();
        // The class and field names are those of Android's own MemoryInfo, whose fields a caller
        // looks up by name; renaming one here would break that lookup.
        auto info = std::make_shared<JavaObject>("android.app.ActivityManager$MemoryInfo");
        info->Field("totalMem", memory.TotalBytes)
            .Field("availMem", memory.AvailableBytes)
            .Field("lowMemory", memory.IsLow);
        return JavaValue(info);
    });
    JavaBridge::RegisterClass(std::string(Velmora::MemoryPlugin::JavaClass), plugin);
}

void RegisterPushToken() {
    // The desktop has no push service, so no token ever comes.
    auto plugin = Statics(Velmora::PushTokenUtils::JavaClass);
    // An empty value stands for the absent token, instead of an empty string that could pass for
    // one.
    plugin->Method("getPushToken", [](const JavaArgs&) { return JavaValue(); });
    JavaBridge::RegisterClass(std::string(Velmora::PushTokenUtils::JavaClass), plugin);
}

void RegisterStartupTime() {
    // The engine's clock starts as the program loads, which is as close to the process's creation as it gets.
    auto plugin = Statics(Velmora::StartupTime::JavaClass);
    plugin->Method("timeSinceOnCreate", [](const JavaArgs&) {
        // Converts seconds to whole milliseconds, rounding down: 1.2345 s gives 1234. The cast to
        // int64_t makes the answer a Java long rather than a floating-point value.
        return JavaValue(static_cast<int64_t>(std::floor(Engine::Clock::RealtimeSinceStartup() * 1000.0)));
    });
    JavaBridge::RegisterClass(std::string(Velmora::StartupTime::JavaClass), plugin);
}

void RegisterInstalledAppCheck() {
    auto plugin = Statics(Velmora::CrossPromoAppCheck::JavaClass);
    // The arguments are ignored, so the answer is false whichever app is asked about.
    plugin->Method("check", [](const JavaArgs&) { return JavaValue(false); });
    JavaBridge::RegisterClass(std::string(Velmora::CrossPromoAppCheck::JavaClass), plugin);
}

void RegisterInAppReview() {
    // There is no store review flow on the desktop.
    const std::string name(Velmora::NativeReviewRequest::JavaClass);
    JavaBridge::RegisterClass(name, nullptr, [name](const JavaArgs&) {
        auto review = std::make_shared<JavaObject>(name);
        // The method still has to exist so that a caller's request finds something to run; it
        // returns an empty value at once.
        review->Method("RequestReview", [](const JavaArgs&) { return JavaValue(); });
        return review;
    });
}

// Unlike the constructed plugins, this one is a singleton: getInstance hands out the same object
// each time, and the captured shared pointer keeps it alive. Insets and sizes are read from the
// screen at each call, so a changed window or safe area shows at once.
void RegisterSafeArea() {
    // The window has no notch: the insets are those of the engine's safe area, the whole screen unless a test
    // sets one.
    auto safeArea = std::make_shared<JavaObject>("com.AndroidSafeArea");
    // Rounds to the nearest pixel and narrows to a Java int, as the safe area is held in floats.
    const auto pixels = [](float value) { return JavaValue(static_cast<int32_t>(std::lround(value))); };
    safeArea
        ->Method("getTopOffset",
                 [pixels](const JavaArgs&) {
                     const Engine::Rect area = Engine::Screen::SafeArea();
                     // Y counts upward from the bottom edge, so the top inset is what remains
                     // above the area. With height 1920, Y 40 and area height 1800 it is 1920 -
                     // 1840 = 80, while the bottom inset is Y itself, 40.
                     return pixels(Engine::Screen::Height() - (area.Y + area.Height));
                 })
        .Method("getRightOffset",
                [pixels](const JavaArgs&) {
                    const Engine::Rect area = Engine::Screen::SafeArea();
                    return pixels(Engine::Screen::Width() - (area.X + area.Width));
                })
        .Method("getBottomOffset", [pixels](const JavaArgs&) { return pixels(Engine::Screen::SafeArea().Y); })
        .Method("getLeftOffset", [pixels](const JavaArgs&) { return pixels(Engine::Screen::SafeArea().X); })
        .Method("getWidth", [](const JavaArgs&) { return JavaValue(Engine::Screen::Width()); })
        .Method("getHeight", [](const JavaArgs&) { return JavaValue(Engine::Screen::Height()); });
    auto statics = Statics("com.AndroidSafeArea");
    statics->Method("getInstance", [safeArea](const JavaArgs&) { return JavaValue(safeArea); });
    JavaBridge::RegisterClass("com.AndroidSafeArea", statics);
}

} // namespace

// No step reads what another has registered, so their order is free. A lookup of one of these
// classes finds its answers only after this has run.
void RegisterDesktopPlugins() {
    RegisterAdvertisingId();
    RegisterAppSetId();
    RegisterLocale();
    RegisterMemory();
    RegisterPushToken();
    RegisterStartupTime();
    RegisterInstalledAppCheck();
    RegisterInAppReview();
    RegisterSafeArea();
}

} // namespace Host
