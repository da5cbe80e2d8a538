/*
 * Checks timers, posted work and WhenAny on a clock the tests move by hand. Time passes only
 * through Clock::Advance, and due timers and posted work run in MainThread::Pump, so a test
 * advances first, then pumps, then looks. Cancelling a token and WhenAny over an already finished
 * task are the cases that take effect without a Pump.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Delay.h"
#include "engine/MainThread.h"
#include "engine/OperationCanceledException.h"
#include "engine/TaskCompletionSource.h"
#include "engine/WhenAny.h"

namespace Engine {
namespace {

using namespace std::chrono_literals;

// Turns cancellation into a value a test can compare. Other exceptions are not caught and leave
// the returned task faulted.
Task<std::string> Outcome(Task<void> task) {
    try {
        co_await task;
    } catch (const OperationCanceledException&) {
        co_return "cancelled";
    }
    co_return "completed";
}

// A delay, how far the clock moves before the first Pump, and whether the delay must be done by
// then.
struct DelayCase {
    int milliseconds;
    std::chrono::duration<double> advanced;
    bool completed;
};

class DelayTest : public testing::TestWithParam<DelayCase> {};

TEST_P(DelayTest, CompletesFromPumpOnceItsRealTimeHasPassed) {
    const Task<void> delay = Delay(GetParam().milliseconds);
    Clock::Advance(GetParam().advanced);
    MainThread::Pump();
    EXPECT_EQ(delay.IsCompletedSuccessfully(), GetParam().completed);
    // Ten seconds exceed the longest delay in the table, so the cases that were still waiting must
    // finish now.
    Clock::Advance(10s);
    MainThread::Pump();
    EXPECT_TRUE(delay.IsCompletedSuccessfully());
}

// A negative delay counts as zero, and both finish without the clock moving. One millisecond short
// of 1000 is still too early, while reaching the deadline exactly is enough.
INSTANTIATE_TEST_SUITE_P(Times, DelayTest,
                         testing::Values(DelayCase{0, 0s, true}, DelayCase{-5, 0s, true}, DelayCase{1, 0s, false},
                                         DelayCase{1000, 999ms, false}, DelayCase{1000, 1000ms, true},
                                         DelayCase{20, 0.020s, true}));

// Ten steps of 0.1 s fall just short of 1 s in floating point, so a strict comparison with the
// deadline would leave the delay waiting.
TEST(DelayTest, SmallClockStepsReachTheDeadlineDespiteRounding) {
    const Task<void> delay = Delay(1000);
    for (int step = 0; step < 10; ++step)
        Clock::Advance(100ms); // sums to 0.9999999999999999 s
    MainThread::Pump();
    EXPECT_TRUE(delay.IsCompleted());
}

TEST(DelayTest, CancellingTheTokenEndsTheDelayAtOnceAndAwaiterSeesCancellation) {
    const CancellationTokenSource source;
    const Task<void> delay = Delay(60000, source.Token());
    const Task<std::string> outcome = Outcome(delay);
    source.Cancel();
    EXPECT_TRUE(delay.IsCanceled());
    // The delay itself is cancelled inside Cancel, but the coroutine awaiting it is given a Pump
    // to resume before its result is read.
    MainThread::Pump();
    EXPECT_EQ(outcome.Result(), "cancelled");
}

TEST(DelayTest, AlreadyCancelledTokenGivesACancelledDelay) {
    const CancellationTokenSource source;
    source.Cancel();
    EXPECT_TRUE(Delay(1000, source.Token()).IsCanceled());
}

TEST(DelayTest, CancellingAfterTheDelayRanOutChangesNothing) {
    const CancellationTokenSource source;
    const Task<void> delay = Delay(10, source.Token());
    Clock::Advance(10ms);
    MainThread::Pump();
    source.Cancel();
    EXPECT_TRUE(delay.IsCompletedSuccessfully());
}

// The work posted last runs after both timers, and the timers run by deadline, 10 ms before 20 ms,
// not in the order they were set. The cancelled one would have been due first.
TEST(MainThreadTest, DelayedWorkRunsEarliestFirstThenPostedWork) {
    std::vector<std::string> order;
    MainThread::PostDelayed(20ms, [&order] { order.push_back("later"); });
    MainThread::PostDelayed(10ms, [&order] { order.push_back("sooner"); });
    const auto dropped = MainThread::PostDelayed(5ms, [&order] { order.push_back("cancelled"); });
    MainThread::Post([&order] { order.push_back("posted"); });
    MainThread::CancelDelayed(dropped);
    Clock::Advance(20ms);
    MainThread::Pump();
    EXPECT_EQ(order, (std::vector<std::string>{"sooner", "later", "posted"}));
}

// "b" was already queued when "a" posted "c", so "c" goes behind it but does not wait for another
// Pump.
TEST(MainThreadTest, WorkPostedDuringPumpRunsInTheSamePumpAfterEarlierWork) {
    std::vector<std::string> order;
    MainThread::Post([&order] {
        order.push_back("a");
        MainThread::Post([&order] { order.push_back("c"); });
    });
    MainThread::Post([&order] { order.push_back("b"); });
    MainThread::Pump();
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(WhenAnyTest, CompletesWithTheFirstTaskToFinish) {
    const TaskCompletionSource<int> slow;
    const TaskCompletionSource<int> fast;
    const Task<Task<int>> any = WhenAny(std::vector{slow.Task(), fast.Task()});
    // Both tasks finish before the Pump, so the winner must be fixed by who finished first and not
    // by who is first in the list.
    fast.SetResult(2);
    slow.SetResult(1);
    MainThread::Pump();
    ASSERT_TRUE(any.IsCompleted());
    EXPECT_TRUE(any.Result() == fast.Task());
}

TEST(WhenAnyTest, FirstAlreadyFinishedTaskInTheListWinsAtOnce) {
    const TaskCompletionSource<int> running;
    const TaskCompletionSource<int> second;
    const TaskCompletionSource<int> third;
    // The third finishes before the second, yet the second wins: among tasks already finished when
    // WhenAny is called, the place in the list decides.
    third.SetResult(3);
    second.SetResult(2);
    const Task<Task<int>> any = WhenAny(std::vector{running.Task(), second.Task(), third.Task()});
    ASSERT_TRUE(any.IsCompleted());
    EXPECT_EQ(any.Result().Result(), 2);
    running.SetResult(1);
}

TEST(WhenAnyTest, DelayWinsOverATaskThatNeverFinishes) {
    const TaskCompletionSource<bool> fetched;
    const Task<void> timeout = Delay(1000);
    // The two tasks have different result types, so the winner comes back as a Task<void> and is
    // recognised by comparing it with the timeout.
    const Task<Task<void>> any = WhenAny(fetched.Task(), timeout);
    Clock::Advance(1s);
    MainThread::Pump();
    ASSERT_TRUE(any.IsCompleted());
    EXPECT_TRUE(any.Result() == timeout);
    fetched.SetResult(true);
}

// WhenAny's own task succeeds even though the winner failed; the error stays inside the returned
// task for the caller to look at.
TEST(WhenAnyTest, FaultedWinnerIsReturnedNotThrown) {
    const TaskCompletionSource<int> faulty;
    const TaskCompletionSource<int> other;
    const Task<Task<int>> any = WhenAny(std::vector{faulty.Task(), other.Task()});
    faulty.SetException(std::make_exception_ptr(std::runtime_error("down")));
    MainThread::Pump();
    EXPECT_TRUE(any.IsCompletedSuccessfully());
    EXPECT_TRUE(any.Result().IsFaulted());
    other.SetResult(0);
}

} // namespace
} // namespace Engine
