#pragma once

#include <vector>

#include "engine/Scene.h"

namespace Engine {

// The active and enabled components of the scene that are (or implement) T, in hierarchy order: each root
// depth first.
template <class T>
std::vector<T*> EnabledComponents(const Scene& scene) {
    std::vector<T*> found;
    for (size_t i = 0; i < scene.RootCount(); ++i)
        for (T* match : scene.Root(i).GetComponentsInChildren<T>())
            if (dynamic_cast<const Component*>(match)->IsActiveAndEnabled())
                found.push_back(match);
    return found;
}

} // namespace Engine
