#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace Engine {

// The main thread's work queue. Post and PostDelayed are safe from any thread; Pump runs on the main thread
// once per frame, in this order:
// 1. the delayed work that is due by Clock::RealtimeSinceStartup, earliest first (equal times in posting order);
// 2. the progress and completions of web requests in flight;
// 3. the posted work, in posting order, until the queue is empty: work posted by work that Pump runs (a task
//    continuation finishing another task) runs in the same Pump.
class MainThread {
public:
    using TimerId = uint64_t;

    static void Post(std::function<void()> work);
    // Runs the work from the first Pump at least `delay` of real time from now. Never returns 0.
    static TimerId PostDelayed(std::chrono::duration<double> delay, std::function<void()> work);
    // Drops delayed work that has not run yet; unknown or finished ids are ignored.
    static void CancelDelayed(TimerId id);
    static void Pump();
};

} // namespace Engine
