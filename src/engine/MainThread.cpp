#include "engine/MainThread.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/WebRequest.h"

namespace Engine {
namespace {

struct Delayed {
    double due = 0;
    std::function<void()> work;
};

struct Queues {
    std::mutex mutex;
    std::vector<std::function<void()>> posted;
    MainThread::TimerId lastTimer = 0;
    std::map<MainThread::TimerId, Delayed> delayed;
};

// Never destroyed: the destructors of other statics may still post at exit, and the work of routines that wait
// for ever (a service's retry loop) stays reachable here rather than being freed under them.
Queues& State() {
    static Queues* const queues = new Queues;
    return *queues;
}

void RunGuarded(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& error) {
        Log::Exception(error);
    } catch (...) {
        Log::Error("Unknown exception in main-thread work");
    }
}

void RunDueDelayed() {
    // The real-time clock is a double: a sum of millisecond steps must not miss its deadline by a rounding error.
    const double now = Clock::RealtimeSinceStartup() + 1e-9;
    std::vector<std::pair<MainThread::TimerId, Delayed>> due;
    {
        Queues& queues = State();
        std::lock_guard lock(queues.mutex);
        for (auto it = queues.delayed.begin(); it != queues.delayed.end();) {
            if (it->second.due <= now) {
                due.emplace_back(it->first, std::move(it->second));
                it = queues.delayed.erase(it);
            } else {
                ++it;
            }
        }
    }
    std::stable_sort(due.begin(), due.end(),
                     [](const auto& left, const auto& right) { return left.second.due < right.second.due; });
    for (const auto& [id, delayed] : due)
        RunGuarded(delayed.work);
}

void RunPosted() {
    Queues& queues = State();
    for (;;) {
        std::vector<std::function<void()>> batch;
        {
            std::lock_guard lock(queues.mutex);
            if (queues.posted.empty())
                return;
            batch.swap(queues.posted);
        }
        for (const auto& work : batch)
            RunGuarded(work);
    }
}

} // namespace

void MainThread::Post(std::function<void()> work) {
    Queues& queues = State();
    std::lock_guard lock(queues.mutex);
    queues.posted.push_back(std::move(work));
}

MainThread::TimerId MainThread::PostDelayed(std::chrono::duration<double> delay, std::function<void()> work) {
    const double due = Clock::RealtimeSinceStartup() + delay.count();
    Queues& queues = State();
    std::lock_guard lock(queues.mutex);
    const TimerId id = ++queues.lastTimer;
    queues.delayed.emplace(id, Delayed{due, std::move(work)});
    return id;
}

void MainThread::CancelDelayed(TimerId id) {
    Delayed dropped; // destroyed outside the lock: its captures may post or cancel in turn
    Queues& queues = State();
    std::lock_guard lock(queues.mutex);
    if (const auto it = queues.delayed.find(id); it != queues.delayed.end()) {
        dropped = std::move(it->second);
        queues.delayed.erase(it);
    }
}

void MainThread::Pump() {
    RunDueDelayed();
    WebRequest::PollAll();
    RunPosted();
}

} // namespace Engine
