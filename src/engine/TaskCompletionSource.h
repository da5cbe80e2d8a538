#pragma once

#include <exception>
#include <memory>
#include <stdexcept>

#include "engine/Task.h"

namespace Engine {

// A task finished by hand, once: the first Set/TrySet wins, later TrySet calls return false and later Set calls
// throw std::logic_error. Copies share the same task. Safe to complete from any thread; awaiters still resume on
// the main thread.
template <typename T = void>
class TaskCompletionSource {
public:
    Engine::Task<T> Task() const { return Engine::Task<T>(state); }

    template <typename... Value>
    bool TrySetResult(Value&&... value) const {
        return state->TrySetResult(std::forward<Value>(value)...);
    }
    bool TrySetException(std::exception_ptr error) const { return state->TrySetException(std::move(error)); }
    bool TrySetCanceled() const { return state->TrySetCanceled(); }

    template <typename... Value>
    void SetResult(Value&&... value) const {
        ThrowIfAlreadyCompleted(TrySetResult(std::forward<Value>(value)...));
    }
    void SetException(std::exception_ptr error) const { ThrowIfAlreadyCompleted(TrySetException(std::move(error))); }
    void SetCanceled() const { ThrowIfAlreadyCompleted(TrySetCanceled()); }

private:
    static void ThrowIfAlreadyCompleted(bool accepted) {
        if (!accepted)
            throw std::logic_error("The task has already completed.");
    }

    std::shared_ptr<Detail::TaskState<T>> state = std::make_shared<Detail::TaskState<T>>();
};

} // namespace Engine
