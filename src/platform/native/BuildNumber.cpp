/*
 * Goes from the current activity to its package manager and on to this app's package info, testing
 * each object for null before calling through it, and returns the version code as text.
 */
#include "platform/native/BuildNumber.h"

#include "engine/Application.h"
#include "platform/native/AndroidPlayer.h"

namespace Velmora {

std::string BuildNumber::GetBuildNumber() {
    const Engine::JavaObjectPtr packageManager =
        AndroidPlayerObject("currentActivity")->Call("getPackageManager").AsObject();
    if (!packageManager)
        throw Engine::JavaException("java.lang.NullPointerException: no package manager");
    // The 0 asks for no optional parts of the package info; versionCode is filled in without them.
    const Engine::JavaObjectPtr packageInfo =
        packageManager->Call("getPackageInfo", {Engine::Application::Identifier(), 0}).AsObject();
    if (!packageInfo)
        throw Engine::JavaException("java.lang.NullPointerException: no package info");
    return std::to_string(packageInfo->Get("versionCode").AsInt());
}

} // namespace Velmora
