#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Engine {

// Starts helper programs of the desktop (the URL handler, the settings page) from an argument vector: the
// program is looked up on PATH and no shell ever sees the arguments.
class ProcessLauncher {
public:
    using Runner = std::function<bool(const std::vector<std::string>& arguments)>;

    // Starts arguments[0] with the rest as its arguments and does not wait for it; the finished child is
    // reaped from the main-thread queue. False, with one log line, when it could not be started.
    static bool Start(const std::vector<std::string>& arguments);

    // Tests record the requests instead of starting programs; none restores starting them.
    static void SetRunner(Runner runner);
};

} // namespace Engine
