#pragma once

#include "engine/Vector.h"

namespace Engine {

// A half-line in world space; Direction has length 1.
struct Ray {
    Vector3 Origin;
    Vector3 Direction;

    Vector3 GetPoint(float distance) const {
        return {Origin[0] + Direction[0] * distance, Origin[1] + Direction[1] * distance,
                Origin[2] + Direction[2] * distance};
    }
};

} // namespace Engine
