/*
 * Checks how a CancellationTokenSource, its tokens and the registrations made on them work
 * together. A registration owns its callback's place: the callback runs during Cancel if the
 * registration is still held, and not at all once it is dropped. A default token has no source
 * behind it and so cannot be cancelled.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/CancellationToken.h"
#include "engine/OperationCanceledException.h"

namespace Engine {
namespace {

TEST(CancellationTokenTest, CancelRunsRegisteredCallbacksOnceInOrderOfRegistration) {
    const CancellationTokenSource source;
    std::vector<std::string> calls;
    const auto first = source.Token().Register([&calls] { calls.push_back("first"); });
    const auto second = source.Token().Register([&calls] { calls.push_back("second"); });

    source.Cancel();
    // The second Cancel must do nothing, or each name would be listed twice.
    source.Cancel();

    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(source.IsCancellationRequested());
    EXPECT_TRUE(source.Token().IsCancellationRequested());
    EXPECT_THROW(source.Token().ThrowIfCancellationRequested(), OperationCanceledException);
}

TEST(CancellationTokenTest, RegisteringAfterCancelRunsTheCallbackAtOnce) {
    const CancellationTokenSource source;
    source.Cancel();
    int calls = 0;
    const auto registration = source.Token().Register([&calls] { ++calls; });
    EXPECT_EQ(calls, 1);
}

TEST(CancellationTokenTest, DroppedRegistrationIsNotCalled) {
    const CancellationTokenSource source;
    int calls = 0;
    {
        const auto registration = source.Token().Register([&calls] { ++calls; });
    }
    // Adds 10 where the first callback adds 1, so a wrong total tells which registration was still
    // called.
    CancellationRegistration moved = source.Token().Register([&calls] { calls += 10; });
    // Assigning an empty registration drops the one held before, just as leaving the scope does.
    moved = CancellationRegistration();
    source.Cancel();
    EXPECT_EQ(calls, 0);
}

TEST(CancellationTokenTest, CallbackMayDropItsOwnRegistration) {
    const CancellationTokenSource source;
    // Declared ahead of Register so that the callback can capture it and drop it while it is
    // itself running.
    CancellationRegistration registration;
    int calls = 0;
    registration = source.Token().Register([&] {
        ++calls;
        registration = CancellationRegistration();
    });
    source.Cancel();
    EXPECT_EQ(calls, 1);
}

TEST(CancellationTokenTest, DefaultTokenIsNeverCancelled) {
    const CancellationToken none;
    int calls = 0;
    const auto registration = none.Register([&calls] { ++calls; });
    EXPECT_FALSE(none.CanBeCanceled());
    EXPECT_FALSE(none.IsCancellationRequested());
    EXPECT_NO_THROW(none.ThrowIfCancellationRequested());
    EXPECT_EQ(calls, 0);
}

} // namespace
} // namespace Engine
