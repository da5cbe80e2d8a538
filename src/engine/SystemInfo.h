#pragma once

#include <string>

namespace Engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// Facts about the machine, in place of the phone's.
class SystemInfo {
public:
    static constexpr int DefaultScreenWidth = 1280;
    static constexpr int DefaultScreenHeight = 720;
    static constexpr float DefaultDpi = 96.0f;

    // The DMI product name, or "Linux PC".
    static std::string DeviceModel();
    // The kernel's name, release and machine, as in "Linux 6.8.0 x86_64".
    static std::string OperatingSystem();
    // 32 lower-case hex digits, made once and kept in the file "device_id" of the data folder.
    static std::string DeviceUniqueIdentifier();
    // The locale of LC_ALL, LC_MESSAGES or LANG (the first one set) as a language tag: "de_DE.UTF-8" gives
    // "de-DE", "fil" gives "fil"; "C", "POSIX", an unset or unreadable locale give "en-US".
    static std::string SystemLocale();
    // The language of SystemLocale, as in "en".
    static std::string SystemLanguage();

    // A desktop has no carrier network: the local area network while the kernel has an IPv4 default
    // route, else none. Main thread only.
    static NetworkReachability InternetReachability();

    // The screen in pixels and dots per inch: the defaults until the window reports its own. Never 0.
    static int ScreenWidth();
    static int ScreenHeight();
    static float Dpi();
    // Called by the window backend; values that are not positive are ignored.
    static void SetScreen(int width, int height, float dpi);
};

} // namespace Engine
