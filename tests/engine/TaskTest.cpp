/*
 * Checks how Task coroutines, TaskCompletionSource and MainThread::Pump work together. A coroutine
 * runs at once up to its first wait on an unfinished task; settling the source only queues what
 * waits on it, and Pump then runs the queue on the calling thread. The helper coroutines turn that
 * flow into traces or strings which the tests compare. Later tests cover faults, cancellation, a
 * second completion and completion from another thread.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/FireAndForget.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/OperationCanceledException.h"
#include "engine/Task.h"
#include "engine/TaskCompletionSource.h"

namespace Engine {
namespace {

using Trace = std::vector<std::string>;

Task<int> Immediate(int value) { co_return value; }

Task<int> PlusOne(Task<int> task) { co_return co_await task + 1; }

// The task and name are taken by value, so they live in the coroutine frame across the wait. The
// trace is only a pointer and must outlive the coroutine.
Task<void> Record(Task<int> task, std::string name, Trace* trace) {
    trace->push_back(name + " waits");
    const int value = co_await task;
    trace->push_back(name + " got " + std::to_string(value));
}

// Waiting first makes the exception arise on resumption, inside Pump, instead of during the call.
Task<void> Throws(Task<void> task) {
    co_await task;
    throw std::runtime_error("broken after the wait");
}

// Turns the way the awaited task ended into text. The cancellation handler comes first so that a
// cancellation gives a fixed word and not the text of an exception.
Task<std::string> Catches(Task<void> task) {
    try {
        co_await task;
    } catch (const OperationCanceledException&) {
        co_return "cancelled";
    } catch (const std::exception& error) {
        co_return error.what();
    }
    co_return "completed";
}

Task<void> CancelsItself() {
    throw OperationCanceledException();
    // Never reached, but it makes the function a coroutine. Without it the exception would leave
    // the call itself instead of ending up in the task.
    co_return;
}

TEST(TaskTest, CoroutineWithoutWaitsHasCompletedWhenItReturns) {
    const Task<int> task = Immediate(7);
    EXPECT_EQ(task.Status(), TaskStatus::Completed);
    EXPECT_EQ(task.Result(), 7);
}

TEST(TaskTest, AwaitingAFinishedTaskContinuesWithoutPump) {
    Trace trace;
    const Task<void> task = Record(Immediate(3), "a", &trace);
    trace.push_back("caller");
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    // The caller's entry comes last because the wait on a finished task did not suspend.
    EXPECT_EQ(trace, (Trace{"a waits", "a got 3", "caller"}));
}

TEST(TaskTest, AwaitersOfALaterResultResumeFromPumpInOrderOfAwaiting) {
    Trace trace;
    const TaskCompletionSource<int> source;
    const Task<void> first = Record(source.Task(), "first", &trace);
    const Task<void> second = Record(source.Task(), "second", &trace);
    // A plain callback shares one queue with the coroutines, so it runs between second and third,
    // where it was registered.
    source.Task().OnCompleted(
        [&trace](const Task<int>& task) { trace.push_back("callback " + std::to_string(task.Result())); });
    const Task<void> third = Record(source.Task(), "third", &trace);

    source.SetResult(5);
    trace.push_back("set");
    // SetResult resumes nobody by itself; the waiting coroutines move only in Pump.
    EXPECT_FALSE(first.IsCompleted());
    MainThread::Pump();

    EXPECT_EQ(trace, (Trace{"first waits", "second waits", "third waits", "set", "first got 5", "second got 5",
                            "callback 5", "third got 5"}));
    EXPECT_TRUE(first.IsCompleted() && second.IsCompleted() && third.IsCompleted());
    MainThread::Pump();
    EXPECT_EQ(trace.size(), 8u) << "each awaiter is resumed once";
}

TEST(TaskTest, ChainOfWaitingCoroutinesSettlesInOnePump) {
    const TaskCompletionSource<int> source;
    // Each link finishes only when the one inside it has, so Pump must also run continuations
    // queued while it is working. The value goes 1, 2, 3, 4.
    const Task<int> chain = PlusOne(PlusOne(PlusOne(source.Task())));
    source.SetResult(1);
    MainThread::Pump();
    ASSERT_TRUE(chain.IsCompleted());
    EXPECT_EQ(chain.Result(), 4);
}

TEST(TaskTest, ThrowingContinuationIsLoggedAndLaterAwaitersStillResume) {
    const TaskCompletionSource<int> source;
    // Throws an int, so a handler for std::exception alone would not stop it. It is registered
    // before the waiter to show that the queue goes on after it.
    source.Task().OnCompleted([](const Task<int>&) { throw 7; });
    Trace trace;
    const Task<void> waiter = Record(source.Task(), "a", &trace);
    LogCapture log;
    source.SetResult(1);
    MainThread::Pump();
    EXPECT_EQ(trace, (Trace{"a waits", "a got 1"}));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST(TaskTest, DroppedTaskStillRunsToTheEnd) {
    Trace trace;
    const TaskCompletionSource<int> source;
    // The returned task is discarded at once, so the suspended coroutine must not depend on its
    // handle to stay alive.
    Record(source.Task(), "dropped", &trace);
    source.SetResult(9);
    MainThread::Pump();
    EXPECT_EQ(trace, (Trace{"dropped waits", "dropped got 9"}));
}

TEST(TaskTest, FaultReachesEveryAwaiterAndResult) {
    const TaskCompletionSource<void> source;
    const Task<void> faulty = Throws(source.Task());
    // Both wait on the same task, so its exception has to be kept and rethrown for each of them,
    // and once more for Result.
    const Task<std::string> first = Catches(faulty);
    const Task<std::string> second = Catches(faulty);
    source.SetResult();
    MainThread::Pump();

    EXPECT_TRUE(faulty.IsFaulted());
    EXPECT_THROW(faulty.Result(), std::runtime_error);
    EXPECT_EQ(first.Result(), "broken after the wait");
    EXPECT_EQ(second.Result(), "broken after the wait");
}

TEST(TaskTest, FireAndForgetWritesAFaultToTheLog) {
    LogCapture log;
    const TaskCompletionSource<void> source;
    // Nobody holds the task any more, so the log is the only place where its fault can show up.
    FireAndForget(Throws(source.Task()));
    source.SetResult();
    MainThread::Pump();
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("broken after the wait"));
}

TEST(TaskTest, FireAndForgetLogsNothingForSuccessOrCancellation) {
    LogCapture log;
    FireAndForget(Immediate(1));
    // Both tasks have already ended when they are handed over. A cancellation is an expected end
    // and leaves no entry.
    FireAndForget(CancelsItself());
    MainThread::Pump();
    EXPECT_TRUE(log.Entries().empty());
}

TEST(TaskTest, EscapingCancellationEndsTheTaskCanceled) {
    const Task<void> task = CancelsItself();
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_THROW(task.Result(), OperationCanceledException);
}

TEST(TaskTest, ResultOfARunningTaskThrows) {
    const TaskCompletionSource<int> source;
    EXPECT_EQ(source.Task().Status(), TaskStatus::Running);
    EXPECT_THROW(source.Task().Result(), std::logic_error);
    source.SetResult(0);
}

TEST(TaskTest, TaskViewedAsVoidFinishesWithIt) {
    const TaskCompletionSource<int> source;
    // The conversion drops the value but stays tied to the source, so an exception set afterwards
    // shows up in the view.
    const Task<void> view = source.Task();
    const Task<std::string> waiter = Catches(view);
    source.SetException(std::make_exception_ptr(std::runtime_error("no value")));
    MainThread::Pump();
    EXPECT_TRUE(view.IsFaulted());
    EXPECT_EQ(waiter.Result(), "no value");
}

// One way to complete a source a second time, in its Try form and its throwing form. The name
// becomes part of the test name, so it must be unique and made of letters, digits or underscores.
struct SecondCompletion {
    const char* name;
    bool (*trySet)(const TaskCompletionSource<int>&);
    void (*set)(const TaskCompletionSource<int>&);
};

class CompletionSourceTest : public testing::TestWithParam<SecondCompletion> {};

// After the first result the Try form reports false, the plain form throws, and the stored 1
// stays.
TEST_P(CompletionSourceTest, CompletesOnlyOnce) {
    const TaskCompletionSource<int> source;
    source.SetResult(1);
    EXPECT_FALSE(GetParam().trySet(source));
    EXPECT_THROW(GetParam().set(source), std::logic_error);
    EXPECT_EQ(source.Task().Result(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Completions, CompletionSourceTest,
    testing::Values(SecondCompletion{"Result", [](const TaskCompletionSource<int>& s) { return s.TrySetResult(2); },
                                     [](const TaskCompletionSource<int>& s) { s.SetResult(2); }},
                    SecondCompletion{"Exception",
                                     [](const TaskCompletionSource<int>& s) {
                                         return s.TrySetException(std::make_exception_ptr(std::runtime_error("late")));
                                     },
                                     [](const TaskCompletionSource<int>& s) {
                                         s.SetException(std::make_exception_ptr(std::runtime_error("late")));
                                     }},
                    SecondCompletion{"Canceled", [](const TaskCompletionSource<int>& s) { return s.TrySetCanceled(); },
                                     [](const TaskCompletionSource<int>& s) { s.SetCanceled(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A plain TEST may share the suite name, because the parameterised tests are registered under the
// Completions prefix.
TEST(CompletionSourceTest, CancelledSourceThrowsCancellationInTheAwaiter) {
    const TaskCompletionSource<void> source;
    const Task<std::string> waiter = Catches(source.Task());
    EXPECT_TRUE(source.TrySetCanceled());
    MainThread::Pump();
    EXPECT_TRUE(source.Task().IsCanceled());
    EXPECT_EQ(waiter.Result(), "cancelled");
}

TEST(CompletionSourceTest, CompletedOnAnotherThreadResumesOnTheMainThreadInPump) {
    const TaskCompletionSource<int> source;
    std::thread::id resumedOn;
    source.Task().OnCompleted([&resumedOn](const Task<int>&) { resumedOn = std::this_thread::get_id(); });
    // The lambda copies the source, and the copy settles the same task. Joining first makes sure
    // the result is set before the checks.
    std::thread([source] { source.SetResult(4); }).join();
    // A default id belongs to no thread, so the callback has not run on the worker.
    EXPECT_EQ(resumedOn, std::thread::id());
    MainThread::Pump();
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
}

} // namespace
} // namespace Engine
