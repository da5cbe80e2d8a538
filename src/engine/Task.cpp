/*
 * Keeps the outcome of a task and the queue of those waiting for it. The status leaves Running
 * once, under the mutex; the same locked step takes the whole queue, so a waiter is either queued
 * before it or sees a finished task and goes on at once. Callbacks and suspended coroutines share
 * that queue, which keeps their order of arrival, and it runs as one batch posted to the main
 * thread.
 */
#include "engine/Task.h"

#include <stdexcept>

#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/OperationCanceledException.h"

namespace Engine::Detail {
namespace {

// The one owner of a suspended coroutine: resumed once, or destroyed when nothing can resume it any more
// (its task was abandoned unfinished), so its frame is not leaked.
class SuspendedCoroutine {
public:
    explicit SuspendedCoroutine(std::coroutine_handle<> handle) : handle(handle) {}
    SuspendedCoroutine(const SuspendedCoroutine&) = delete;
    SuspendedCoroutine& operator=(const SuspendedCoroutine&) = delete;
    ~SuspendedCoroutine() {
        if (handle)
            handle.destroy();
    }

    // The handle is emptied before the coroutine runs, because the frame may free itself during
    // resume; the destructor then finds nothing to destroy a second time.
    void Resume() { std::exchange(handle, {}).resume(); }

private:
    std::coroutine_handle<> handle;
};

// An exception_ptr reveals its type only when rethrown, so error must not be null.
bool IsCancellation(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceledException&) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

TaskStatus TaskState<void>::Status() const {
    std::lock_guard lock(mutex);
    return status;
}

std::exception_ptr TaskState<void>::Exception() const {
    std::lock_guard lock(mutex);
    return error;
}

void TaskState<void>::Result() const { ThrowUnlessCompleted(); }

void TaskState<void>::ThrowUnlessCompleted() const {
    std::lock_guard lock(mutex);
    if (status == TaskStatus::Running)
        throw std::logic_error("The task has not finished yet.");
    if (error)
        std::rethrow_exception(error);
}

void TaskState<void>::OnCompleted(std::function<void()> continuation) {
    {
        std::lock_guard lock(mutex);
        if (status == TaskStatus::Running) {
            continuations.push_back(std::move(continuation));
            return;
        }
    }
    // Runs after the lock is released: a continuation that asks this task for its status would
    // otherwise lock the same mutex twice.
    continuation();
}

bool TaskState<void>::Suspend(std::coroutine_handle<> awaiting) {
    std::lock_guard lock(mutex);
    if (status != TaskStatus::Running)
        return false;
    // std::function needs a copyable callable, and the owner cannot be copied, so the copies share
    // it. When the last one goes without having run, the frame is destroyed.
    auto coroutine = std::make_shared<SuspendedCoroutine>(awaiting);
    continuations.push_back([coroutine] { coroutine->Resume(); });
    return true;
}

bool TaskState<void>::TrySetException(std::exception_ptr fault) {
    const TaskStatus outcome = IsCancellation(fault) ? TaskStatus::Canceled : TaskStatus::Faulted;
    return TryFinish(outcome, std::move(fault), {});
}

bool TaskState<void>::TrySetCanceled() {
    return TryFinish(TaskStatus::Canceled, std::make_exception_ptr(OperationCanceledException()), {});
}

bool TaskState<void>::TryFinish(TaskStatus outcome, std::exception_ptr fault, const std::function<void()>& storeValue) {
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(mutex);
        if (status != TaskStatus::Running)
            return false;
        // Stored before the status changes: if it throws, the task stays Running with its queue
        // intact.
        if (storeValue)
            storeValue();
        status = outcome;
        error = std::move(fault);
        due.swap(continuations);
    }
    if (!due.empty()) {
        // Holding self keeps the state alive until the batch has run, which the weak pointer taken
        // in Task::OnCompleted relies on.
        MainThread::Post([self = shared_from_this(), due = std::move(due)] {
            for (const auto& continuation : due) {
                try {
                    continuation();
                } catch (const std::exception& failure) {
                    Log::Exception(failure);
                } catch (...) {
                    // The awaiters after it must still resume.
                    Log::Error("A task continuation threw a value that is not an exception");
                }
            }
        });
    }
    return true;
}

} // namespace Engine::Detail
