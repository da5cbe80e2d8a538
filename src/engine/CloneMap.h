#pragma once

#include <type_traits>
#include <unordered_map>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ObjectHandle.h"

namespace Engine {

// Pairs each object and component of a cloned tree with its copy, so that copies can re-point references that
// lead into the original tree.
class CloneMap {
public:
    void Add(const GameObject& original, GameObject& copy) { objects[&original] = &copy; }
    void Add(const Component& original, Component& copy) { components[&original] = &copy; }

    // The copy of a target inside the cloned tree; any other reference comes back unchanged.
    template <class T>
    T* Remap(T* reference) const;
    template <class T>
    ObjectHandle<T> Remap(const ObjectHandle<T>& reference) const {
        return Remap(reference.Get());
    }

private:
    std::unordered_map<const GameObject*, GameObject*> objects;
    std::unordered_map<const Component*, Component*> components;
};

template <class T>
T* CloneMap::Remap(T* reference) const {
    if constexpr (std::is_base_of_v<GameObject, T>) {
        const auto found = objects.find(reference);
        return found == objects.end() ? reference : found->second;
    } else {
        static_assert(std::is_base_of_v<Component, T>, "only objects and components are remapped");
        const auto found = components.find(reference);
        if (found == components.end())
            return reference;
        // A copy that is not of the original's type (a Clone returning another type) cannot stand in for it.
        return dynamic_cast<T*>(found->second);
    }
}

} // namespace Engine
