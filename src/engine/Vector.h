#pragma once

#include <array>

namespace Engine {

// Positions, directions and scales in world or local units; the same type as GameObject's transform fields.
using Vector3 = std::array<float, 3>;

struct Vector2 {
    float X = 0;
    float Y = 0;

    bool operator==(const Vector2&) const = default;
};

} // namespace Engine
