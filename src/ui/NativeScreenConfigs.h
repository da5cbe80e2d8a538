#pragma once

#include <cstdint>

namespace Velmora {

// The safe-area insets from the screen's edges and the whole screen, in pixels.
struct NativeScreenConfigs {
    int32_t topOffset = 0;
    int32_t rightOffset = 0;
    int32_t bottomOffset = 0;
    int32_t leftOffset = 0;
    int32_t width = 0;
    int32_t height = 0;

    bool operator==(const NativeScreenConfigs&) const = default;
};

} // namespace Velmora
