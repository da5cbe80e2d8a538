/*
 * Holds a memory reading in bytes and converts it to megabytes of 1048576 bytes: 3000000 gives 2.
 */
#pragma once

#include <cstdint>

namespace Velmora {

struct MemoryInfo {
    int64_t TotalMemory = 0;
    int64_t AvailableMemory = 0;
    bool IsLowMemory = false;

    // Whole megabytes, rounded down.
    int64_t TotalMemoryMb() const { return TotalMemory / 1048576; }
    int64_t AvailableMemoryMb() const { return AvailableMemory / 1048576; }
};

} // namespace Velmora
