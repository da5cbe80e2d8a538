#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ObjectHandle.h"
#include "engine/Scene.h"

namespace Velmora {

// Base of a scene component whose object survives scene loads and exists once: a later instance destroys
// its own object silently. Derived classes that extend Awake call it.
template <class T>
class PersistentComponentSingleton : public Engine::Component {
public:
    static T* Instance() { return instance.Get(); }

protected:
    void Awake() override {
        if (instance) {
            Object().Destroy();
            return;
        }
        instance = static_cast<T*>(this);
        Object().OwnerScene().DontDestroyOnLoad(Object());
    }

private:
    static inline Engine::ObjectHandle<T> instance;
};

} // namespace Velmora
