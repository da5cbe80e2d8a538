#pragma once

#include <exception>

#include "engine/Log.h"
#include "engine/CallbackList.h"

namespace Velmora {

class ActionExtensions {
public:
    ActionExtensions() = delete;

    // Raises the event handler by handler, in subscription order: a handler that throws is logged and the
    // ones after it still run.
    template <class T>
    static void SafeInvoke(const Engine::CallbackList<T>& callback, const T& value) {
        callback.ForEachHandler([&value](const auto& handler) {
            try {
                handler(value);
            } catch (const std::exception& error) {
                Engine::Log::Exception(error);
            } catch (...) {
                Engine::Log::Error("An event handler threw a value that is not an exception");
            }
        });
    }
};

} // namespace Velmora
