#pragma once

#include <vector>

namespace Host {

// Registers the desktop's answers to the Android system classes the platform calls: the engine player's
// activity (package name, package manager with the version code, the settings page) and view (haptics),
// "android.net.Uri", "android.content.Intent" and "android.view.HapticFeedbackConstants".
// The settings page is the desktop's application settings ("gnome-control-center applications"), started
// without a shell; a desktop without it fails the start of the activity.
void RegisterDesktopAndroid();

// The desktop has no vibration motor: the view records each haptic feedback constant it was asked to play.
std::vector<int> PerformedHapticFeedback();

} // namespace Host
