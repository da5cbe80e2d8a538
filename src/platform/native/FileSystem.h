#pragma once

#include <cstdint>
#include <string>

namespace Velmora {

// Disk facts for the crash metadata. The figures are not measured on this platform.
class FileSystem {
public:
    static int64_t GetTotalDiskSpace() { return 0; }
    static int64_t GetFreeDiskSpace() { return 0; }
    // The size in b, Kb, Mb or Gb with two decimals, as in "1.50 Kb".
    static std::string Pretty(int64_t size);
    static std::string GetTotalDiskSpacePretty() { return Pretty(GetTotalDiskSpace()); }
    static std::string GetFreeDiskSpacePretty() { return Pretty(GetFreeDiskSpace()); }
};

} // namespace Velmora
