#pragma once

#include <optional>

#include "engine/Ray.h"
#include "engine/Vector.h"

namespace Engine {

class BoxCollider;

struct RaycastHit {
    BoxCollider* Collider = nullptr;
    Vector3 Point;
    float Distance = 0;
};

class Physics {
public:
    // The nearest enabled collider of the active scene that the ray enters (the first in hierarchy order among
    // equally near ones), or none.
    static std::optional<RaycastHit> Raycast(const Ray& ray);
};

} // namespace Engine
