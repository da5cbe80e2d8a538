/*
 * Starts a program through posix_spawnp, or hands the request to the runner when one is set. A
 * started child is polled from the main-thread queue until it has been collected, so that queue
 * must keep running.
 */
#include "engine/ProcessLauncher.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>

#include "engine/Log.h"
#include "engine/MainThread.h"

extern char** environ;

namespace Engine {
namespace {

ProcessLauncher::Runner& CurrentRunner() {
    static ProcessLauncher::Runner runner;
    return runner;
}

// Checks once a second, so a finished child does not stay behind as a zombie.
void ReapLater(pid_t child) {
    MainThread::PostDelayed(std::chrono::seconds(1), [child] {
        int status = 0;
        // With WNOHANG, 0 means the child is still running. Its pid or -1 ends the polling, since
        // it has been collected or cannot be waited for.
        if (::waitpid(child, &status, WNOHANG) == 0)
            ReapLater(child);
    });
}

bool Spawn(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    // The pointers borrow from the caller's strings, which outlive the spawn call; the list must
    // end with a null pointer.
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The helper gets no input from the game's terminal.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t child = 0;
    // The spawn functions return the error number themselves, so it is this result and not errno
    // that goes to strerror.
    const int error = ::posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        Log::Warning(fmt::format("Could not start \"{}\": {}", arguments[0], std::strerror(error)));
        return false;
    }
    ReapLater(child);
    return true;
}

} // namespace

bool ProcessLauncher::Start(const std::vector<std::string>& arguments) {
    if (arguments.empty() || arguments[0].empty()) {
        Log::Warning("Could not start a program: no program named");
        return false;
    }
    if (const Runner& runner = CurrentRunner())
        return runner(arguments);
    return Spawn(arguments);
}

void ProcessLauncher::SetRunner(Runner runner) { CurrentRunner() = std::move(runner); }

} // namespace Engine
