#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace Engine {

enum class TaskStatus { Running, Completed, Faulted, Canceled };

namespace Detail {
template <typename T>
class TaskState;
template <typename T>
class TaskPromise;
} // namespace Detail

// An asynchronous operation on the main thread, written as a C++20 coroutine (co_await, co_return).
// A coroutine returning Task starts at once and runs until its first wait on something unfinished.
//
// Order of continuation, which callers may rely on:
// - awaiting a task that has already finished continues at once, without leaving the caller;
// - when a task finishes later, its awaiters are resumed from Engine::MainThread::Pump, one after another in
//   the order in which they started awaiting; a task finishing during Pump resumes its own awaiters later in
//   the same Pump.
//
// Task is a shared handle: copies refer to the same operation. Dropping every handle does not stop a
// running coroutine; its frame lives until it finishes.
template <typename T = void>
class Task {
public:
    using promise_type = Detail::TaskPromise<T>;

    TaskStatus Status() const { return state->Status(); }
    // True once finished in any way: completed, faulted or cancelled.
    bool IsCompleted() const { return Status() != TaskStatus::Running; }
    bool IsCompletedSuccessfully() const { return Status() == TaskStatus::Completed; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
    // The fault, or the OperationCanceledException of a cancelled task; null otherwise.
    std::exception_ptr Exception() const { return state->Exception(); }
    // The value of a completed task; rethrows the fault or the cancellation. Throws std::logic_error while running.
    decltype(auto) Result() const { return state->Result(); }

    // Calls `callback` with this task once it has finished: at once when it already has, otherwise from Pump
    // among the awaiters, in the same order.
    void OnCompleted(std::function<void(const Task&)> callback) const {
        state->OnCompleted([weak = std::weak_ptr(state), callback = std::move(callback)] {
            // The state keeps itself alive while its continuations run.
            callback(Task(weak.lock()));
        });
    }

    // Every task can be viewed as a Task<void> (waiting for it without its value), as in WhenAny.
    operator Task<void>() const requires(!std::is_void_v<T>) {
        return Task<void>(std::shared_ptr<Detail::TaskState<void>>(state));
    }

    friend bool operator==(const Task& left, const Task& right) { return left.state == right.state; }

    auto operator co_await() const {
        struct Awaiter {
            std::shared_ptr<Detail::TaskState<T>> state;
            bool await_ready() const { return state->Status() != TaskStatus::Running; }
            bool await_suspend(std::coroutine_handle<> awaiting) { return state->Suspend(awaiting); }
            T await_resume() const {
                if constexpr (std::is_void_v<T>)
                    state->Result();
                else
                    return state->Result();
            }
        };
        return Awaiter{state};
    }

private:
    template <typename U>
    friend class Task;
    friend class Detail::TaskPromise<T>;
    template <typename U>
    friend class TaskCompletionSource;

    explicit Task(std::shared_ptr<Detail::TaskState<T>> state) : state(std::move(state)) {}

    std::shared_ptr<Detail::TaskState<T>> state;
};

namespace Detail {

// What a task shares with its coroutine or completion source and with its awaiters. Thread-safe: a
// completion source may be completed from another thread; continuations still run on the main thread.
template <>
class TaskState<void> : public std::enable_shared_from_this<TaskState<void>> {
public:
    TaskStatus Status() const;
    std::exception_ptr Exception() const;
    void Result() const;

    // Runs `continuation` at once when finished, otherwise from Pump once finished.
    void OnCompleted(std::function<void()> continuation);
    // Queues the awaiting coroutine; false when the task has finished meanwhile (resume at once).
    bool Suspend(std::coroutine_handle<> awaiting);

    bool TrySetResult() { return TryFinish(TaskStatus::Completed, nullptr, {}); }
    // An OperationCanceledException ends the task Canceled, anything else Faulted.
    bool TrySetException(std::exception_ptr error);
    bool TrySetCanceled();

protected:
    // Sets the outcome (storeValue runs under the lock) and hands the continuations to the main thread.
    bool TryFinish(TaskStatus outcome, std::exception_ptr fault, const std::function<void()>& storeValue);
    void ThrowUnlessCompleted() const;

    mutable std::mutex mutex;

private:
    TaskStatus status = TaskStatus::Running;
    std::exception_ptr error;
    std::vector<std::function<void()>> continuations;
};

template <typename T>
class TaskState : public TaskState<void> {
public:
    const T& Result() const {
        ThrowUnlessCompleted();
        return *value;
    }

    bool TrySetResult(T result) {
        return TryFinish(TaskStatus::Completed, nullptr, [&] { value.emplace(std::move(result)); });
    }

private:
    std::optional<T> value;
};

template <typename T>
class TaskPromiseBase {
public:
    std::suspend_never initial_suspend() noexcept { return {}; }
    // The frame frees itself when the body ends; awaiters are resumed later, from Pump.
    std::suspend_never final_suspend() noexcept { return {}; }
    void unhandled_exception() { state->TrySetException(std::current_exception()); }

protected:
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
};

template <typename T>
class TaskPromise : public TaskPromiseBase<T> {
public:
    Task<T> get_return_object() { return Task<T>(this->state); }
    void return_value(T value) { this->state->TrySetResult(std::move(value)); }
};

template <>
class TaskPromise<void> : public TaskPromiseBase<void> {
public:
    Task<void> get_return_object() { return Task<void>(state); }
    void return_void() { state->TrySetResult(); }
};

} // namespace Detail
} // namespace Engine
