#pragma once

#include <cstdint>
#include <string_view>

namespace Velmora {

class StartupTime {
public:
    static constexpr std::string_view JavaClass = "com.velmora.StartupTimeApplication";

    static bool Initialized() { return true; }
    // Milliseconds since the app's process was created; Java exceptions propagate.
    static int64_t GetTimeFromStartup();
    // The kernel query of the other platform; none here.
    static int64_t GetTimeFromStartupSysctl() { return 0; }
};

} // namespace Velmora
