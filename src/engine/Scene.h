#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/CloneMap.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ObjectHandle.h"
#include "engine/RoutineScheduler.h"

namespace Engine {

// The live scene: owns the root objects, runs every component callback and the timed routines, and frees
// destroyed objects at the end of the frame. The newest live scene is the active one, where objects without a
// parent are created.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Throws std::logic_error when no scene exists.
    static Scene& Active();

    size_t RootCount() const { return roots.size(); }
    GameObject& Root(size_t index) const { return *roots.at(index); }
    // An object active in the hierarchy by name (the first in depth-first order), or by a path "root/child/...".
    GameObject* Find(std::string_view nameOrPath) const;
    // The first component of type T that is active and enabled.
    template <class T>
    T* FindObjectOfType() const;

    // Keeps the object's root alive across Load.
    void DontDestroyOnLoad(GameObject& object);
    // Destroys every root not kept by DontDestroyOnLoad, then builds the new content in one batch. The old
    // objects are freed at once, or at the end of the frame when called from a callback.
    void Load(const std::function<void()>& build);

    // Components added while a batch is open wake up (Awake, then OnEnable) together when the outermost batch
    // closes, in the order they were added.
    class Batch {
    public:
        explicit Batch(Scene& scene) : scene(scene) { ++scene.batchDepth; }
        ~Batch() { scene.EndBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Scene& scene;
    };

    // Calls the handlers registered under method on the named object's components. A missing object or
    // receiver drops the message with one log line.
    void SendMessage(std::string_view objectName, std::string_view method, const std::string& text);

    // The frame steps, in the order the loop calls them.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunRoutines();
    void RunLateUpdate();
    void FlushDestroyed();
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool hasFocus);

    size_t RoutineCount() const { return scheduler.Count(); }

private:
    friend class GameObject;
    friend class Component;

    GameObject& CreateObject(std::string name, GameObject* parent);
    GameObject& CloneObject(const GameObject& original, GameObject* parent);
    GameObject& CopyTree(const GameObject& original, GameObject* parent, CloneMap& map,
                         std::vector<Component*>& copies);
    void Attach(Component& component);
    void PropagateActive(GameObject& object);
    void Refresh(Component& component);
    void SetEnabled(Component& component, bool enabled);
    void Reparent(GameObject& object, GameObject* parent);
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutines(Component& component);
    // A destroyed object's routines never resume, even in the rest of the frame before it is freed.
    void StopRoutinesBelow(GameObject& object);
    void EndBatch();

    void Teardown(GameObject& object);
    void Teardown(Component& component);
    void Unregister(GameObject& object);
    static void Collect(GameObject& object, std::vector<ObjectHandle<Component>>& found);
    std::unique_ptr<GameObject> Detach(GameObject& object);
    template <class Call>
    void Guarded(Call&& call);
    template <class Step>
    void ForEachRunning(Step&& step);

    std::vector<std::unique_ptr<GameObject>> roots;
    // Every component in the order it was added, for the frame steps; freed ones leave a null until the end of
    // the frame.
    std::vector<Component*> registry;
    bool registryHasHoles = false;
    bool startsPending = false;
    std::vector<ObjectHandle<GameObject>> destroyedObjects;
    std::vector<ObjectHandle<Component>> destroyedComponents;
    int batchDepth = 0;
    std::vector<ObjectHandle<Component>> batchPending;
    // Callbacks running now; objects are never freed under a running callback.
    int dispatchDepth = 0;
    RoutineScheduler scheduler;
};

template <class T>
T* Scene::FindObjectOfType() const {
    for (Component* component : registry)
        if (component && component->IsActiveAndEnabled())
            if (auto* match = dynamic_cast<T*>(component))
                return match;
    return nullptr;
}

} // namespace Engine
