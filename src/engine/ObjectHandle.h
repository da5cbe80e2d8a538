#pragma once

#include <memory>
#include <type_traits>

namespace Engine {

// A weak reference to a scene object or component. It tells whether the target still exists: a destroyed
// target stays reachable until the end of the frame, then the handle reads empty. T is GameObject, Component or
// a type derived from Component.
template <class T>
class ObjectHandle {
public:
    ObjectHandle() = default;
    ObjectHandle(std::nullptr_t) {}
    ObjectHandle(T* target) : target(target) {
        if (target)
            life = target->Life();
    }
    ObjectHandle(T& target) : ObjectHandle(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> ObjectHandle(const ObjectHandle<U>& other)
        : ObjectHandle(static_cast<T*>(other.Get())) {}

    // The target, or null once it was destroyed (or when none was set).
    T* Get() const { return life.expired() ? nullptr : target; }
    bool Alive() const { return !life.expired(); }
    // A target was set, whether or not it still lives (tells a destroyed target from no target).
    bool Assigned() const { return target != nullptr; }

    explicit operator bool() const { return Alive(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    bool operator==(const ObjectHandle& other) const { return Get() == other.Get(); }

private:
    T* target = nullptr;
    std::weak_ptr<const void> life;
};

} // namespace Engine
