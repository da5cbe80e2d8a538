/*
 * Builds an Android intent for this app's details page and starts it from the current activity.
 * The steps share one try block, so an exception at any of them skips the rest and is logged.
 */
#include "platform/native/OpenNativeSettings.h"

#include <exception>

#include "engine/JavaBridge.h"
#include "platform/base/Logger.h"
#include "platform/native/AndroidPlayer.h"

namespace Velmora {
namespace {

constexpr int NewTaskFlag = 0x10000000;

} // namespace

void OpenNativeSettings::Open() {
    try {
        const Engine::JavaObjectPtr activity = AndroidPlayerObject("currentActivity");
        // Makes a "package:" URI with this app's package name, which tells the settings whose page
        // to show; the fragment is left empty.
        const Engine::JavaValue uri = Engine::JavaBridge::CallStatic(
            "android.net.Uri", "fromParts", {"package", activity->Call("getPackageName"), Engine::JavaValue()});
        const Engine::JavaObjectPtr intent =
            Engine::JavaBridge::New("android.content.Intent", {"android.settings.APPLICATION_DETAILS_SETTINGS", uri});
        intent->Call("addCategory", {"android.intent.category.DEFAULT"});
        // setFlags replaces the intent's earlier flags, so any further flag must be combined into
        // this one value.
        intent->Call("setFlags", {NewTaskFlag});
        activity->Call("startActivity", {intent});
    } catch (const std::exception& error) {
        Logger::Log(error.what());
    }
}

} // namespace Velmora
