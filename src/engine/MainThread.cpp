#include "engine/MainThread.h"

#include <mutex>
#include <vector>

#include "engine/Log.h"

namespace Engine {
namespace {

std::mutex& QueueMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<std::function<void()>>& Queue() {
    static std::vector<std::function<void()>> queue;
    return queue;
}

} // namespace

void MainThread::Post(std::function<void()> work) {
    std::lock_guard lock(QueueMutex());
    Queue().push_back(std::move(work));
}

void MainThread::Pump() {
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(QueueMutex());
        due.swap(Queue());
    }
    for (auto& work : due) {
        try {
            work();
        } catch (const std::exception& error) {
            Log::Exception(error);
        }
    }
}

} // namespace Engine
