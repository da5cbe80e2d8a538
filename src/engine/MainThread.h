#pragma once

#include <functional>

namespace Engine {

// The hand-off from other threads to the main thread: Post is safe from any thread, Pump runs on the
// main thread once per frame and executes what was posted before it started, in order.
class MainThread {
public:
    static void Post(std::function<void()> work);
    static void Pump();
};

} // namespace Engine
