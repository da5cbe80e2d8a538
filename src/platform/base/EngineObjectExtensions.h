#pragma once

#include <string>

#include "engine/ObjectHandle.h"

namespace Velmora {

class EngineObjectExtensions {
public:
    EngineObjectExtensions() = delete;

    // "ok" for a live object, "dead" for one that was set and then destroyed, "null" when none was set; log
    // lines use it to tell a destroyed object from a missing one.
    template <class T>
    static std::string GetEngineObjectStatus(const Engine::ObjectHandle<T>& handle) {
        if (handle.Alive()) {
            return "ok";
        }
        return handle.Assigned() ? "dead" : "null";
    }
};

} // namespace Velmora
