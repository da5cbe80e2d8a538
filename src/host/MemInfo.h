#pragma once

#include <cstdint>
#include <string_view>

namespace Host {

// The machine's memory as /proc/meminfo reports it.
struct MemInfo {
    int64_t TotalBytes = 0;
    int64_t AvailableBytes = 0;
    // Less than a tenth of the memory is available.
    bool IsLow = false;
};

// Reads "MemTotal" and "MemAvailable" (kB); a missing line counts as 0, and a total of 0 is never low.
MemInfo ParseMemInfo(std::string_view text);
// Zeros when the file cannot be read.
MemInfo ReadMemInfo();

} // namespace Host
