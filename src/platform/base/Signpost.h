#pragma once

#include <cstdint>

namespace Velmora {

// Profiling markers; this platform has no signpost facility, so each does nothing and returns -1.
class Signpost {
public:
    Signpost() = delete;

    static int32_t Put(int32_t code, int32_t arg1, int32_t arg2, int32_t arg3, int32_t arg4);
    static int32_t Start(int32_t code, int32_t arg1, int32_t arg2, int32_t arg3, int32_t arg4);
    static int32_t End(int32_t code, int32_t arg1, int32_t arg2, int32_t arg3, int32_t arg4);
};

} // namespace Velmora
