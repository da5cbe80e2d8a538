#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

#include "engine/WaitInstruction.h"

namespace Engine {

struct RoutineState;

// A timed routine: a coroutine that awaits WaitInstructions and is resumed by the frame loop after Update.
// Write it as a function returning Routine and hand the call to Component::StartRoutine, which runs it at once up
// to its first wait. Only WaitInstructions can be awaited: a routine dies with its owner, so nothing else may
// resume it.
class Routine {
public:
    struct promise_type {
        WaitInstruction Wait;
        std::exception_ptr Error;

        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { Error = std::current_exception(); }
        WaitInstruction await_transform(WaitInstruction wait) { return wait; }
    };

    Routine(Routine&& other) noexcept : frame(std::exchange(other.frame, {})) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (frame)
            frame.destroy();
    }

    // Hands the coroutine frame to its new owner.
    std::coroutine_handle<promise_type> Release() { return std::exchange(frame, {}); }

private:
    explicit Routine(std::coroutine_handle<promise_type> frame) : frame(frame) {}
    std::coroutine_handle<promise_type> frame;
};

// What StartRoutine gives back: stops the routine, or tells whether it still runs. Holds no ownership.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state(std::move(state)) {}

    bool IsRunning() const;
    void Stop();

private:
    std::weak_ptr<RoutineState> state;
};

} // namespace Engine
