#pragma once

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/ObjectHandle.h"
#include "platform/base/TypeName.h"

namespace Velmora {

// Base of a scene component that registers itself as the one instance of T when created. A second instance
// is logged and then replaces the first, which stays alive. Derived classes that extend Awake call it.
template <class T>
class ComponentSingleton : public Engine::Component {
public:
    // None until created, and once the instance was destroyed.
    static T* Instance() { return instance.Get(); }

protected:
    void Awake() override {
        if (instance) {
            Engine::Log::Error("Singleton '" + TypeName(typeid(T)) + "' trying initialise twice!");
        }
        instance = static_cast<T*>(this);
    }

private:
    static inline Engine::ObjectHandle<T> instance;
};

} // namespace Velmora
