#pragma once

#include <coroutine>
#include <memory>
#include <vector>

#include "engine/Routine.h"

namespace Engine {

// One running routine, owned by the scheduler; its component and handles watch it weakly.
struct RoutineState {
    std::coroutine_handle<Routine::promise_type> Frame;
    bool Resuming = false;
    bool Finished = false;

    RoutineState(const RoutineState&) = delete;
    RoutineState& operator=(const RoutineState&) = delete;
    explicit RoutineState(std::coroutine_handle<Routine::promise_type> frame) : Frame(frame) {}
    ~RoutineState();

    // A routine may stop itself: its frame is then freed once it has suspended.
    void Stop();
};

// Resumes the running routines once a frame in the order they were started.
class RoutineScheduler {
public:
    // Runs the routine up to its first wait; one that ends or throws there is finished at once.
    void Start(const std::shared_ptr<RoutineState>& state);
    void Step();
    void Clear() { routines.clear(); }
    size_t Count() const { return routines.size(); }

private:
    static void Resume(RoutineState& state);
    std::vector<std::shared_ptr<RoutineState>> routines;
};

} // namespace Engine
