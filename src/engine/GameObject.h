#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/ObjectHandle.h"

namespace Engine {

class Component;
class Scene;

// A node of the scene: a name, a local transform, an active flag, ordered children and components. The scene
// owns its root objects, each object its children and components; everything else holds ObjectHandles.
class GameObject {
public:
    // A new active object under parent, or a root of the active scene when parent is null.
    static GameObject& Create(std::string name, GameObject* parent = nullptr);
    // A copy of original and its subtree under parent (see Component::Clone); its components wake up after the
    // whole copy is built.
    static GameObject& Clone(const GameObject& original, GameObject* parent = nullptr);

    std::string Name;
    std::array<float, 3> LocalPosition{0, 0, 0};
    // Euler angles in degrees.
    std::array<float, 3> LocalRotation{0, 0, 0};
    std::array<float, 3> LocalScale{1, 1, 1};

    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);

    Scene& OwnerScene() const { return *scene; }
    GameObject* Parent() const { return parent; }
    // Moves this object to the end of parent's children (a root when null). Refused with an error log line when
    // parent lies inside this object's subtree.
    void SetParent(GameObject* parent);
    // Moves this object to position index among its siblings (the last one when index is past the end).
    void SetSiblingIndex(size_t index);
    size_t ChildCount() const { return children.size(); }
    GameObject& Child(size_t index) const { return *children.at(index); }
    // A child by name, or a descendant by the path "child/grandchild/..."; inactive ones included.
    GameObject* FindChild(std::string_view path) const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object first, then its descendants depth first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    size_t ComponentCount() const { return components.size(); }
    Component& ComponentAt(size_t index) const { return *components.at(index); }

    // Frees this object and its subtree at the end of the frame.
    void Destroy();
    bool IsDestroying() const { return destroying; }

    std::weak_ptr<const void> Life() const { return life; }

private:
    friend class Scene;
    GameObject(Scene& scene, std::string name);

    Component& Attach(std::unique_ptr<Component> component);
    // Calls visit for each match until it returns false; false when stopped.
    template <class T, class Visit>
    bool VisitInChildren(bool includeInactive, Visit& visit) const;

    Scene* scene;
    GameObject* parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> children;
    std::vector<std::unique_ptr<Component>> components;
    std::shared_ptr<const bool> life = std::make_shared<const bool>(true);
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool destroying = false;
    bool persistent = false;
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Engine::Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    Attach(std::move(component));
    return added;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& component : components)
        if (auto* match = dynamic_cast<T*>(component.get()))
            return match;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components)
        if (auto* match = dynamic_cast<T*>(component.get()))
            found.push_back(match);
    return found;
}

template <class T, class Visit>
bool GameObject::VisitInChildren(bool includeInactive, Visit& visit) const {
    if (!includeInactive && !activeInHierarchy)
        return true;
    for (const auto& component : components)
        if (auto* match = dynamic_cast<T*>(component.get()))
            if (!visit(match))
                return false;
    for (const auto& child : children)
        if (!child->VisitInChildren<T>(includeInactive, visit))
            return false;
    return true;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    auto first = [&found](T* match) {
        found = match;
        return false;
    };
    VisitInChildren<T>(includeInactive, first);
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    auto all = [&found](T* match) {
        found.push_back(match);
        return true;
    };
    VisitInChildren<T>(includeInactive, all);
    return found;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* object = this; object; object = object->parent)
        if (includeInactive || object->activeInHierarchy)
            if (T* match = object->GetComponent<T>())
                return match;
    return nullptr;
}

} // namespace Engine

#include "engine/Component.h"
