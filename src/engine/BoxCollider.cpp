/*
 * Tests a ray against a box by moving the ray into the box's local space and narrowing one
 * interval of ray distances axis by axis; an empty interval is a miss.
 */
#include "engine/BoxCollider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/WorldTransform.h"

namespace Engine {

std::optional<float> BoxCollider::Intersect(const Ray& ray) const {
    const std::optional<Matrix4> worldToLocal = LocalToWorldMatrix(Object()).Inverse();
    if (!worldToLocal)
        return std::nullopt;
    // The ray's parameter is the same in local space, so the slabs give world distances.
    const Vector3 origin = worldToLocal->MultiplyPoint(ray.Origin);
    const Vector3 direction = worldToLocal->MultiplyVector(ray.Direction);
    // Starting at 0 rejects a box behind the origin: an exit of -4.5 falls below it.
    float enter = 0;
    float exit = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        const float low = Center[axis] - std::abs(Size[axis]) / 2;
        const float high = Center[axis] + std::abs(Size[axis]) / 2;
        // A ray parallel to these faces would divide by nearly zero; it only has to start between
        // them.
        if (std::abs(direction[axis]) < 1e-12f) {
            if (origin[axis] < low || origin[axis] > high)
                return std::nullopt;
            continue;
        }
        float near = (low - origin[axis]) / direction[axis];
        float far = (high - origin[axis]) / direction[axis];
        if (near > far)
            std::swap(near, far);
        enter = std::max(enter, near);
        exit = std::min(exit, far);
        if (enter > exit)
            return std::nullopt;
    }
    return enter;
}

} // namespace Engine
