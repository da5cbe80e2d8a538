/*
 * Checks that CallbackList calls its handlers in the order they were added, for as long as their
 * Subscription tokens live. The harder cases change the list from inside a handler: removing,
 * adding, raising again and destroying the list itself. Handlers note their calls in a local list
 * or counter that is compared at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/CallbackList.h"

namespace {

using Engine::CallbackList;
using Engine::Subscription;

TEST(CallbackListTest, HandlersRunInOrderUntilTheirTokenIsDropped) {
    CallbackList<int> event;
    std::vector<std::string> calls;
    Subscription first = event.Add([&](int v) { calls.push_back("first " + std::to_string(v)); });
    std::optional<Subscription> second = event.Add([&](int v) { calls.push_back("second " + std::to_string(v)); });
    event.Raise(1);
    second.reset();
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1", "first 2"}));
    EXPECT_EQ(event.HandlerCount(), 2u) << "the do-nothing handler and the first";
}

// The outer raise calls "first", which drops "removed" before its turn and adds "added". Then
// "last" raises again, and that inner raise calls "first", "last" and "added". Back in the outer
// raise nothing is left to call.
TEST(CallbackListTest, ChangesDuringARaiseTakeEffectAsTheyShould) {
    CallbackList<> event;
    std::vector<std::string> calls;
    std::optional<Subscription> removedByFirst;
    std::optional<Subscription> added;
    bool nested = false;
    bool addedOnce = false;
    Subscription first = event.Add([&] {
        calls.push_back("first");
        removedByFirst.reset();
        // The exchange lets the handler add just once, although it runs in three raises.
        if (!std::exchange(addedOnce, true))
            added = event.Add([&] { calls.push_back("added"); });
    });
    removedByFirst = event.Add([&] { calls.push_back("removed"); });
    std::optional<Subscription> last = event.Add([&] {
        calls.push_back("last");
        if (!std::exchange(nested, true))
            event.Raise(); // sees the removal and the handler added before it
    });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "last", "first", "last", "added"}))
        << "the outer raise does not call the handler added during it";

    calls.clear();
    added.reset();
    last.reset();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    EXPECT_EQ(event.HandlerCount(), 2u) << "removed entries are dropped once no raise runs";
}

TEST(CallbackListTest, AHandlerMayDestroyTheListAndTokensMayOutliveIt) {
    auto event = std::make_unique<CallbackList<>>();
    int calls = 0;
    Subscription destroyer = event->Add([&] {
        ++calls;
        event.reset();
    });
    Subscription after = event->Add([&] { ++calls; });
    event->Raise();
    EXPECT_EQ(event, nullptr);
    EXPECT_EQ(calls, 2) << "the raise in progress finishes its handlers";
    // The list is already gone, so dropping a token, here or at the end of the scope, must not
    // reach into it.
    destroyer.Reset();
}

} // namespace
