#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ObjectHandle.h"
#include "engine/Routine.h"

namespace Engine {

class CloneMap;
class GameObject;
class Scene;
struct RoutineState;

// Behaviour attached to a scene object. The scene calls the lifecycle operations below; an exception thrown by
// any of them is logged and the frame goes on.
class Component {
public:
    virtual ~Component() = default;
    Component& operator=(const Component&) = delete;

    GameObject& Object() const { return *gameObject; }
    const std::string& Name() const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled on an object that is active in the hierarchy, and not destroyed.
    bool IsActiveAndEnabled() const { return live; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Runs the routine at once up to its first wait, then once a frame after Update. Refused (with a log line) on
    // an object that is not active in the hierarchy. The routine stops when this component is destroyed or its
    // object deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

    // Frees this component (or its object) at the end of the frame.
    void Destroy();

    std::weak_ptr<const void> Life() const { return life; }

protected:
    Component() = default;
    // Copies only what the base holds that a copy should share: the enabled flag.
    Component(const Component& other) : enabled(other.enabled) {}

    // Lifecycle, in the order the scene calls them. Awake runs once when the object is first active (for a scene
    // load, a template or a clone: after the whole batch has been built); Start runs once before the first
    // frame step the component takes part in.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool hasFocus) { (void)hasFocus; }

    // Cloning: a component that returns a copy of itself is copied with its object; others are left out. After
    // the whole tree is copied, each copy re-points its references into the copied tree.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    virtual void RemapReferences(const CloneMap& map) { (void)map; }

    // A handler for Scene::SendMessage(objectName, method, text) to this component's object.
    void RegisterMessage(std::string method, std::function<void(const std::string&)> handler);

private:
    friend class GameObject;
    friend class Scene;

    struct MessageHandler {
        std::string Method;
        std::function<void(const std::string&)> Handler;
    };

    GameObject* gameObject = nullptr;
    std::shared_ptr<const bool> life = std::make_shared<const bool>(true);
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    // OnEnable delivered and OnDisable not yet.
    bool live = false;
    bool destroying = false;
    // Added inside a batch that has not closed yet: no callbacks until it does.
    bool inBatch = false;
    // OnDisable/OnDestroy under way or done: the component never comes back to life.
    bool tornDown = false;
    size_t registryIndex = 0;
    std::vector<MessageHandler> messageHandlers;
    std::vector<std::weak_ptr<RoutineState>> routines;
};

} // namespace Engine

#include "engine/GameObject.h"

namespace Engine {

template <class T>
T* Component::GetComponent() const {
    return gameObject->GetComponent<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject->GetComponentInChildren<T>(includeInactive);
}

template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject->GetComponentInParent<T>(includeInactive);
}

} // namespace Engine
