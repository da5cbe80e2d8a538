#pragma once

#include <stdexcept>
#include <vector>

#include "engine/Task.h"
#include "engine/TaskCompletionSource.h"

namespace Engine {

// Completes with the first of the tasks to finish, whether it completed, faulted or was cancelled; the returned
// task itself never faults. When some have already finished, the first of them in the list wins at once.
template <typename T>
Task<Task<T>> WhenAny(const std::vector<Task<T>>& tasks) {
    if (tasks.empty())
        throw std::invalid_argument("WhenAny needs at least one task.");
    const TaskCompletionSource<Task<T>> first;
    for (const auto& task : tasks)
        task.OnCompleted([first](const Task<T>& finished) { first.TrySetResult(finished); });
    return first.Task();
}

// Tasks of different result types, compared with the winner through their Task<void> views.
template <typename... T>
Task<Task<void>> WhenAny(const Task<T>&... tasks) {
    return WhenAny(std::vector<Task<void>>{Task<void>(tasks)...});
}

} // namespace Engine
