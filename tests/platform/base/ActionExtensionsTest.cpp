/*
 * Runs two events through SafeInvoke to check that a throwing handler neither stops the handlers
 * after it nor lets its exception out, and that a reset subscription keeps its handler from
 * running.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/Log.h"
#include "engine/CallbackList.h"
#include "platform/base/ActionExtensions.h"

namespace Velmora {
namespace {

TEST(ActionExtensionsTest, SafeInvokeLogsAThrowingHandlerAndRunsTheRest) {
    Engine::CallbackList<int> event;
    std::vector<int> calls;
    const auto first = event.Add([&](int value) { calls.push_back(value); });
    const auto throwing = event.Add([](int) { throw std::runtime_error("handler failed"); });
    // An int carries no what() text, so this handler checks that throws from outside
    // std::exception are caught and logged as well.
    const auto oddThrow = event.Add([](int) { throw 3; });
    const auto last = event.Add([&](int value) { calls.push_back(value * 10); });
    Engine::LogCapture capture;

    ActionExtensions::SafeInvoke(event, 4);

    // The value 4 arrives as 4 in the first handler and as 4 * 10 = 40 in the last.
    EXPECT_EQ(calls, (std::vector<int>{4, 40}));
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 2u);
    EXPECT_TRUE(capture.Contains("handler failed"));
}

TEST(ActionExtensionsTest, SafeInvokeSkipsHandlersThatUnsubscribed) {
    Engine::CallbackList<int> event;
    int calls = 0;
    auto subscription = event.Add([&](int) { ++calls; });
    subscription.Reset();
    ActionExtensions::SafeInvoke(event, 1);
    EXPECT_EQ(calls, 0);
}

} // namespace
} // namespace Velmora
