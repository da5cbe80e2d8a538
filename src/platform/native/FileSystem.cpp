#include "platform/native/FileSystem.h"

#include <fmt/format.h>

namespace Velmora {

std::string FileSystem::Pretty(int64_t size) {
    // Single precision, as the figures have always been reported.
    float value = static_cast<float>(size);
    const char* unit = " b";
    for (const char* larger : {" Kb", " Mb", " Gb"}) {
        if (value < 1024.0f)
            break;
        value /= 1024.0f;
        unit = larger;
    }
    // The program runs in the invariant culture: the decimal separator is ".".
    return fmt::format("{:.2f}{}", value, unit);
}

} // namespace Velmora
