/*
 * Turns changes to the object tree into component callbacks and frees objects only when no
 * callback is running. New components enter the registry through Attach, and Refresh compares
 * their flags with the tree to decide on Awake, OnEnable and OnDisable. The frame steps walk that
 * registry by index, so callbacks may add to it. Destroy merely queues; FlushDestroyed later runs
 * the teardown callbacks, detaches the objects and closes the gaps in the registry. Code that
 * calls out raises dispatchDepth, which makes a nested flush return without freeing.
 */
#include "engine/Scene.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "engine/GuardedCall.h"
#include "engine/Log.h"

namespace Engine {
namespace {

// Live scenes, newest last; the newest is the active one.
std::vector<Scene*>& LiveScenes() {
    static std::vector<Scene*> scenes;
    return scenes;
}

// Checks the object before its children, in child order. An inactive object ends the search of its
// whole subtree, since nothing below it can be active.
GameObject* FindActive(GameObject& object, std::string_view name) {
    if (!object.ActiveInHierarchy())
        return nullptr;
    if (object.Name == name)
        return &object;
    for (size_t i = 0; i < object.ChildCount(); ++i)
        if (GameObject* found = FindActive(object.Child(i), name))
            return found;
    return nullptr;
}

} // namespace

Scene::Scene() { LiveScenes().push_back(this); }

Scene::~Scene() {
    // Routine frames go first: their locals may still point at components.
    scheduler.Clear();
    roots.clear();
    // Removed by value rather than popped, so scenes may be destroyed in any order; the newest one
    // left becomes active.
    std::erase(LiveScenes(), this);
}

Scene& Scene::Active() {
    if (LiveScenes().empty())
        throw std::logic_error("No scene exists");
    return *LiveScenes().back();
}

// While the call runs the depth is above zero, so a FlushDestroyed reached from inside it cannot
// free the component being called.
template <class Call>
void Scene::Guarded(Call&& call) {
    ++dispatchDepth;
    GuardedCall(std::forward<Call>(call));
    --dispatchDepth;
}

template <class Step>
void Scene::ForEachRunning(Step&& step) {
    // Components added during the pass have not started yet, so they wait for the next frame.
    for (size_t i = 0; i < registry.size(); ++i) {
        Component* component = registry[i];
        if (component && component->live && component->started)
            Guarded([&] { step(*component); });
    }
}

// With "Menu/Panel/Button" the slash is at 4, so the root name is "Menu" and FindChild receives
// "Panel/Button". Roots may share a name: when one has no active match, the next root of that name
// is tried.
GameObject* Scene::Find(std::string_view nameOrPath) const {
    const size_t slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        for (const auto& root : roots)
            if (GameObject* found = FindActive(*root, nameOrPath))
                return found;
        return nullptr;
    }
    const std::string_view rootName = nameOrPath.substr(0, slash);
    for (const auto& root : roots) {
        if (root->Name != rootName)
            continue;
        GameObject* found = root->FindChild(nameOrPath.substr(slash + 1));
        if (found && found->ActiveInHierarchy())
            return found;
    }
    return nullptr;
}

// Load looks at this flag on roots only, so it is set on the topmost ancestor and thereby keeps
// the whole tree around the object.
void Scene::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->parent)
        root = root->parent;
    root->persistent = true;
}

void Scene::Load(const std::function<void()>& build) {
    for (const auto& root : roots)
        if (!root->persistent)
            Destroy(*root);
    // Inside a callback the flush has to wait, so the old objects still exist, and Find can still
    // return them, while build runs.
    if (dispatchDepth == 0)
        FlushDestroyed();
    Batch batch(*this);
    build();
}

void Scene::SendMessage(std::string_view objectName, std::string_view method, const std::string& text) {
    GameObject* target = Find(objectName);
    if (!target) {
        Log::Warning(fmt::format("SendMessage {} dropped: no object named '{}'", method, objectName));
        return;
    }
    bool received = false;
    // Indices are used because a handler may add components or handlers while the loops run.
    // Handlers of disabled components are called too.
    for (size_t i = 0; i < target->components.size(); ++i) {
        Component& component = *target->components[i];
        for (size_t h = 0; h < component.messageHandlers.size(); ++h) {
            if (component.messageHandlers[h].Method != method)
                continue;
            received = true;
            // A copy, since the handler may register further handlers.
            const auto handler = component.messageHandlers[h].Handler;
            Guarded([&] { handler(text); });
        }
    }
    if (!received)
        Log::Warning(fmt::format("SendMessage {} dropped: '{}' has no receiver for it", method, objectName));
}

void Scene::RunStarts() {
    if (!startsPending)
        return;
    // Cleared before the pass, so that a Start which enables a component at an earlier index sets
    // it again and that component starts in the next call.
    startsPending = false;
    // Components created by a Start still start in this pass.
    for (size_t i = 0; i < registry.size(); ++i) {
        Component* component = registry[i];
        if (component && component->live && !component->started) {
            // Set before the call, so Start runs once even if it disables and enables its own
            // component.
            component->started = true;
            Guarded([component] { component->Start(); });
        }
    }
}

void Scene::RunFixedUpdate() {
    ForEachRunning([](Component& component) { component.FixedUpdate(); });
}

void Scene::RunUpdate() {
    ForEachRunning([](Component& component) { component.Update(); });
}

// The raised depth covers the code of the routines, which may destroy objects but must not have
// them freed while it runs.
void Scene::RunRoutines() {
    ++dispatchDepth;
    scheduler.Step();
    --dispatchDepth;
}

void Scene::RunLateUpdate() {
    ForEachRunning([](Component& component) { component.LateUpdate(); });
}

// Unlike the update steps, this also reaches live components whose Start has not run yet.
void Scene::SendApplicationPause(bool paused) {
    for (size_t i = 0; i < registry.size(); ++i)
        if (Component* component = registry[i]; component && component->live)
            Guarded([&] { component->OnApplicationPause(paused); });
}

void Scene::SendApplicationFocus(bool hasFocus) {
    for (size_t i = 0; i < registry.size(); ++i)
        if (Component* component = registry[i]; component && component->live)
            Guarded([&] { component->OnApplicationFocus(hasFocus); });
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    auto created = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    // The reference outlives the move below, because moving the owning pointer does not move the
    // object.
    GameObject& object = *created;
    object.parent = parent;
    object.activeInHierarchy = !parent || parent->activeInHierarchy;
    (parent ? parent->children : roots).push_back(std::move(created));
    return object;
}

// The batch holds back Awake and OnEnable until the tree is copied, placed under its parent and
// its references are remapped. They run as the batch closes on return, or later if an outer batch
// is open.
GameObject& Scene::CloneObject(const GameObject& original, GameObject* parent) {
    Batch batch(*this);
    CloneMap map;
    std::vector<Component*> copies;
    // Built as a root and moved under parent afterwards, so that a parent inside the original is not copied too.
    GameObject& copy = CopyTree(original, nullptr, map, copies);
    Reparent(copy, parent);
    // Done after the whole tree is copied, so that a reference from an early component to a later
    // child already has its entry in the map.
    for (Component* component : copies)
        Guarded([&] { component->RemapReferences(map); });
    return copy;
}

GameObject& Scene::CopyTree(const GameObject& original, GameObject* parent, CloneMap& map,
                            std::vector<Component*>& copies) {
    GameObject& copy = CreateObject(original.Name, parent);
    copy.LocalPosition = original.LocalPosition;
    copy.LocalRotation = original.LocalRotation;
    copy.LocalScale = original.LocalScale;
    copy.activeSelf = original.activeSelf;
    // CreateObject looked at the parent alone; an original switched off by its own flag must give
    // an inactive copy even under an active parent.
    copy.activeInHierarchy = copy.activeSelf && (!parent || parent->activeInHierarchy);
    map.Add(original, copy);
    for (const auto& component : original.components) {
        std::unique_ptr<Component> cloned;
        Guarded([&] { cloned = component->Clone(); });
        // A component whose Clone yields nothing is left out of the copy and of the map.
        if (!cloned)
            continue;
        map.Add(*component, *cloned);
        copies.push_back(cloned.get());
        copy.Attach(std::move(cloned));
    }
    for (const auto& child : original.children)
        CopyTree(*child, &copy, map, copies);
    return copy;
}

// The stored index lets teardown clear the component's slot without a search; it must be kept
// equal to the position in the registry.
void Scene::Attach(Component& component) {
    component.registryIndex = registry.size();
    registry.push_back(&component);
    if (batchDepth > 0) {
        component.inBatch = true;
        batchPending.emplace_back(component);
    } else {
        Refresh(component);
    }
}

void Scene::EndBatch() {
    if (--batchDepth > 0)
        return;
    // The list is taken out first, so that a batch opened by one of the callbacks below collects
    // into a fresh one.
    const auto pending = std::exchange(batchPending, {});
    // All flags are cleared before the first Awake runs; otherwise Refresh would ignore a
    // component that an earlier Awake enables or disables.
    for (const auto& handle : pending)
        if (Component* component = handle.Get())
            component->inBatch = false;
    for (const auto& handle : pending)
        if (Component* component = handle.Get())
            Refresh(*component);
}

// Brings the callbacks in line with the flags, and does nothing when they already agree. A
// disabled component on an active object gets Awake but not OnEnable; an inactive object delays
// both. Each flag is set before its callback, so a nested Refresh does not repeat the call.
void Scene::Refresh(Component& component) {
    if (component.inBatch || component.tornDown)
        return;
    const GameObject& object = *component.gameObject;
    if (object.activeInHierarchy && !component.awoken) {
        component.awoken = true;
        Guarded([&] { component.Awake(); });
    }
    // Awake may have changed the object or the flag, so this is read afterwards.
    const bool wanted = object.activeInHierarchy && component.enabled && !component.tornDown;
    if (wanted && !component.live) {
        component.live = true;
        startsPending = startsPending || !component.started;
        Guarded([&] { component.OnEnable(); });
    } else if (!wanted && component.live) {
        component.live = false;
        Guarded([&] { component.OnDisable(); });
    }
}

void Scene::PropagateActive(GameObject& object) {
    const bool active = object.activeSelf && (!object.parent || object.parent->activeInHierarchy);
    // An unchanged object ends the walk, as its children depend on it alone. Switching on a child
    // of an inactive parent, for example, changes only activeSelf and calls nothing.
    if (active == object.activeInHierarchy)
        return;
    object.activeInHierarchy = active;
    // Callbacks may add components or children; indices stay valid where iterators would not.
    for (size_t i = 0; i < object.components.size(); ++i) {
        Component& component = *object.components[i];
        // Routines end when the object becomes inactive. Disabling just the component goes through
        // SetEnabled, which leaves them running.
        if (!active)
            StopRoutines(component);
        Refresh(component);
    }
    for (size_t i = 0; i < object.children.size(); ++i)
        PropagateActive(*object.children[i]);
}

void Scene::SetEnabled(Component& component, bool enabled) {
    if (component.enabled == enabled)
        return;
    component.enabled = enabled;
    Refresh(component);
}

void Scene::Reparent(GameObject& object, GameObject* parent) {
    if (object.parent == parent)
        return;
    // The walk begins at the new parent itself, so moving an object under itself is refused as
    // well as under a descendant. Such a cycle would cut the subtree off from the roots.
    for (const GameObject* ancestor = parent; ancestor; ancestor = ancestor->parent) {
        if (ancestor == &object) {
            Log::Error(fmt::format("'{}' cannot move under its own subtree", object.Name));
            return;
        }
    }
    std::unique_ptr<GameObject> owned = Detach(object);
    object.parent = parent;
    (parent ? parent->children : roots).push_back(std::move(owned));
    PropagateActive(object);
}

// The object must be in the list its parent pointer names, since the search result is used
// unchecked. Its parent pointer is left as it was, for the caller to set.
std::unique_ptr<GameObject> Scene::Detach(GameObject& object) {
    auto& siblings = object.parent ? object.parent->children : roots;
    const auto found =
        std::find_if(siblings.begin(), siblings.end(), [&](const auto& sibling) { return sibling.get() == &object; });
    std::unique_ptr<GameObject> owned = std::move(*found);
    siblings.erase(found);
    return owned;
}

// The object stays in the tree and its components keep getting callbacks until the flush; only its
// routines stop now. The flag keeps a second call from queuing it twice.
void Scene::Destroy(GameObject& object) {
    if (object.destroying)
        return;
    object.destroying = true;
    destroyedObjects.emplace_back(object);
    StopRoutinesBelow(object);
}

void Scene::Destroy(Component& component) {
    if (component.destroying)
        return;
    component.destroying = true;
    destroyedComponents.emplace_back(component);
    StopRoutines(component);
}

void Scene::StopRoutinesBelow(GameObject& object) {
    for (const auto& component : object.components)
        StopRoutines(*component);
    for (const auto& child : object.children)
        StopRoutinesBelow(*child);
}

void Scene::FlushDestroyed() {
    if (dispatchDepth > 0)
        return;
    // Teardown callbacks may destroy more; those go in the same flush.
    while (!destroyedObjects.empty() || !destroyedComponents.empty()) {
        // Swapping the queue out lets callbacks add to the member while this copy is walked; the
        // outer loop picks up the additions.
        for (const auto& handle : std::exchange(destroyedComponents, {})) {
            if (Component* component = handle.Get())
                Teardown(*component);
            if (Component* component = handle.Get()) {
                registry[component->registryIndex] = nullptr;
                registryHasHoles = true;
                std::erase_if(component->gameObject->components,
                              [component](const auto& owned) { return owned.get() == component; });
            }
        }
        for (const auto& handle : std::exchange(destroyedObjects, {})) {
            if (GameObject* object = handle.Get())
                Teardown(*object);
            // Asked again because callbacks have run since. A child queued along with its parent
            // may already be gone with it, and its handle then gives null.
            if (GameObject* object = handle.Get()) {
                const std::unique_ptr<GameObject> owned = Detach(*object);
                // Needs the components' indices, so it comes before the owning pointer frees the
                // subtree at the end of this block.
                Unregister(*owned);
            }
        }
    }
    // Closes the gaps in place and keeps the order: A, null, B becomes A, B, with B's index going
    // from 2 to 1. The write position never passes the read position.
    if (registryHasHoles) {
        size_t next = 0;
        for (Component* component : registry) {
            if (component) {
                component->registryIndex = next;
                registry[next++] = component;
            }
        }
        registry.resize(next);
        registryHasHoles = false;
    }
}

void Scene::Teardown(Component& component) {
    if (component.tornDown)
        return;
    // Set first, so that a Refresh caused by the callbacks below cannot enable the component
    // again.
    component.tornDown = true;
    StopRoutines(component);
    if (component.live) {
        component.live = false;
        Guarded([&] { component.OnDisable(); });
    }
    if (component.awoken)
        Guarded([&] { component.OnDestroy(); });
}

// Two passes give the whole subtree its OnDisable before the first OnDestroy. The components are
// gathered as handles beforehand, because callbacks may change the lists being walked.
void Scene::Teardown(GameObject& object) {
    std::vector<ObjectHandle<Component>> doomed;
    Collect(object, doomed);
    for (const auto& handle : doomed) {
        Component* component = handle.Get();
        if (!component || component->tornDown)
            continue;
        component->tornDown = true;
        StopRoutines(*component);
        if (component->live) {
            component->live = false;
            Guarded([&] { component->OnDisable(); });
        }
    }
    for (const auto& handle : doomed)
        if (Component* component = handle.Get(); component && component->awoken)
            Guarded([&] { component->OnDestroy(); });
}

void Scene::Collect(GameObject& object, std::vector<ObjectHandle<Component>>& found) {
    for (const auto& component : object.components)
        found.emplace_back(*component);
    for (const auto& child : object.children)
        Collect(*child, found);
}

// Walks the tree as it is now rather than the gathered list, so components added by teardown
// callbacks lose their registry slots too.
void Scene::Unregister(GameObject& object) {
    for (const auto& component : object.components) {
        StopRoutines(*component);
        registry[component->registryIndex] = nullptr;
        registryHasHoles = true;
    }
    for (const auto& child : object.children)
        Unregister(*child);
}

RoutineHandle Scene::StartRoutine(Component& owner, Routine routine) {
    // On refusal the routine has not run at all; its frame is destroyed with the parameter, and
    // the returned handle reports not running.
    if (!owner.gameObject->activeInHierarchy || owner.tornDown) {
        Log::Warning(fmt::format("Routine not started: '{}' is not active", owner.Name()));
        return {};
    }
    // Entries of routines the scheduler has dropped are cleared here, so the list does not grow
    // with each start.
    std::erase_if(owner.routines, [](const auto& state) { return state.expired(); });
    const auto state = std::make_shared<RoutineState>(routine.Release());
    // Owned before its first run, so that a routine which deactivates its own object stops at once.
    owner.routines.push_back(state);
    ++dispatchDepth;
    scheduler.Start(state);
    --dispatchDepth;
    return RoutineHandle{state};
}

void Scene::StopRoutines(Component& component) {
    for (const auto& routine : std::exchange(component.routines, {}))
        if (const auto state = routine.lock())
            state->Stop();
}

} // namespace Engine
