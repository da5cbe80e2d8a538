/*
 * Scans the active scene's enabled colliders and keeps the closest hit; the strict comparison
 * leaves the earlier collider in place on a tie.
 */
#include "engine/Physics.h"

#include "engine/BoxCollider.h"
#include "engine/EnabledComponents.h"

namespace Engine {

std::optional<RaycastHit> Physics::Raycast(const Ray& ray) {
    std::optional<RaycastHit> nearest;
    for (BoxCollider* collider : EnabledComponents<BoxCollider>(Scene::Active()))
        if (const std::optional<float> distance = collider->Intersect(ray))
            if (!nearest || *distance < nearest->Distance)
                nearest = RaycastHit{collider, ray.GetPoint(*distance), *distance};
    return nearest;
}

} // namespace Engine
