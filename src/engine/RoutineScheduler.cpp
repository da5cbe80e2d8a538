/*
 * Keeps started routines in one list and resumes each when its current wait reports ready. Start
 * appends a routine and runs it at once; Step then polls the waits and drops finished entries at
 * its end. The Resuming flag marks a frame in use, so a stop from inside only sets Finished and
 * the frame is destroyed after control returns.
 */
#include "engine/RoutineScheduler.h"

#include "engine/Log.h"

namespace Engine {
namespace {

void LogError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        Log::Exception(exception);
    } catch (...) {
        Log::Error("A timed routine threw a value that is not an exception");
    }
}

} // namespace

RoutineState::~RoutineState() {
    if (Frame)
        Frame.destroy();
}

void RoutineState::Stop() {
    Finished = true;
    if (Frame && !Resuming) {
        Frame.destroy();
        Frame = {};
    }
}

bool RoutineHandle::IsRunning() const {
    const auto running = state.lock();
    return running && !running->Finished;
}

void RoutineHandle::Stop() {
    if (const auto running = state.lock())
        running->Stop();
}

void RoutineScheduler::Start(const std::shared_ptr<RoutineState>& state) {
    routines.push_back(state);
    Resume(*state);
}

void RoutineScheduler::Step() {
    // Routines started during this pass wait for the next frame.
    const size_t count = routines.size();
    for (size_t i = 0; i < count; ++i) {
        // The copied pointer keeps the state alive, and the index stays valid, when a resumed
        // routine starts another and the vector grows.
        const std::shared_ptr<RoutineState> state = routines[i];
        if (state->Finished)
            continue;
        bool ready = false;
        // A condition may stop its own routine (by deactivating the owner): the frame that holds the condition
        // is freed only after it returns.
        state->Resuming = true;
        try {
            ready = state->Frame.promise().Wait.Ready();
        } catch (...) {
            LogError(std::current_exception());
            state->Finished = true;
        }
        state->Resuming = false;
        if (state->Finished)
            state->Stop();
        else if (ready)
            Resume(*state);
    }
    std::erase_if(routines, [](const auto& state) { return state->Finished; });
}

void RoutineScheduler::Resume(RoutineState& state) {
    state.Resuming = true;
    state.Frame.resume();
    state.Resuming = false;
    auto& promise = state.Frame.promise();
    if (promise.Error)
        LogError(promise.Error);
    // A routine that stopped itself, threw or ran to its end is freed here. The error is logged
    // first because it lives in the frame.
    if (state.Finished || promise.Error || state.Frame.done()) {
        state.Finished = true;
        state.Frame.destroy();
        state.Frame = {};
    }
}

} // namespace Engine
