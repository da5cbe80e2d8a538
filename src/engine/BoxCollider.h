#pragma once

#include <optional>

#include "engine/Component.h"
#include "engine/Ray.h"
#include "engine/Vector.h"

namespace Engine {

// A box in its object's local space that ray casts and the pointer hit while it is enabled on an active object.
class BoxCollider : public Component {
public:
    Vector3 Center{0, 0, 0};
    Vector3 Size{1, 1, 1};

    // The distance along the ray to where it enters the box (0 when it starts inside), or none when it misses
    // or the box lies behind its origin.
    std::optional<float> Intersect(const Ray& ray) const;
};

} // namespace Engine
