#pragma once

#include <string_view>

#include "platform/base/MemoryInfo.h"

namespace Velmora {

class MemoryPlugin {
public:
    static constexpr std::string_view JavaClass = "com.velmora.MemoryPlugin";
    // The payload keys of memory figures in analytics events.
    static constexpr std::string_view TotalMemoryAnalyticsKey = "memory_total";
    static constexpr std::string_view AvailableMemoryAnalyticsKey = "memory_available";
    static constexpr std::string_view IsLowMemoryAnalyticsKey = "memory_is_low";

    // Java exceptions propagate.
    static MemoryInfo GetMemoryInfo();
};

} // namespace Velmora
