#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Vector.h"

namespace Velmora {

// Equal within a millionth of the larger magnitude, or within a few of the smallest floats near 0.
inline bool Approximately(float a, float b) {
    return std::fabs(a - b) <
           std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8 * std::numeric_limits<float>::denorm_min());
}

// Vectors closer than 1e-5 count as the same.
inline bool SameVector(Engine::Vector2 a, Engine::Vector2 b) {
    const float dx = a.X - b.X;
    const float dy = a.Y - b.Y;
    return dx * dx + dy * dy < 1e-10f;
}

} // namespace Velmora
