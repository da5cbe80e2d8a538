/*
 * Implements the tree side of scene objects: child lookup, sibling order and component ownership
 * are handled here, while creation, cloning, activation, reparenting and destruction go to the
 * owning scene. Parents and scenes hold their objects through unique_ptr, so moving an object
 * means moving its pointer.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Scene.h"

namespace Engine {

GameObject& GameObject::Create(std::string name, GameObject* parent) {
    Scene& scene = parent ? parent->OwnerScene() : Scene::Active();
    return scene.CreateObject(std::move(name), parent);
}

GameObject& GameObject::Clone(const GameObject& original, GameObject* parent) {
    // Without a parent the copy goes to the original's scene, whereas Create falls back to the
    // active one.
    Scene& scene = parent ? parent->OwnerScene() : original.OwnerScene();
    return scene.CloneObject(original, parent);
}

GameObject::GameObject(Scene& scene, std::string name) : Name(std::move(name)), scene(&scene) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool value) {
    if (activeSelf == value)
        return;
    activeSelf = value;
    scene->PropagateActive(*this);
}

void GameObject::SetParent(GameObject* newParent) { scene->Reparent(*this, newParent); }

void GameObject::SetSiblingIndex(size_t index) {
    auto& siblings = parent ? parent->children : scene->roots;
    const auto current =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& sibling) { return sibling.get() == this; });
    // Ownership is moved out before the erase, which would otherwise destroy this object. The
    // index counts positions after removal: in A, B, C, moving A to 1 gives B, A, C.
    std::unique_ptr<GameObject> owned = std::move(*current);
    siblings.erase(current);
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size())), std::move(owned));
}

GameObject* GameObject::FindChild(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    for (const auto& child : children) {
        if (child->Name != name)
            continue;
        if (slash == std::string_view::npos)
            return child.get();
        // When siblings share a name, a failed search below one goes on to the next.
        if (GameObject* found = child->FindChild(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

void GameObject::Destroy() { scene->Destroy(*this); }

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    Component& attached = *component;
    // The back pointer and ownership are in place before the scene is told, so the component can
    // already reach its object.
    attached.gameObject = this;
    components.push_back(std::move(component));
    scene->Attach(attached);
    return attached;
}

} // namespace Engine
