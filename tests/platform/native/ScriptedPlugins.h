#pragma once

#include <chrono>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Clock.h"
#include "engine/JavaBridge.h"
#include "engine/MainThread.h"

// A Java class of static methods registered for one test, counting its calls.
class ScriptedClass {
public:
    explicit ScriptedClass(std::string_view name)
        : name(name), statics(std::make_shared<Engine::JavaObject>(this->name)) {
        Engine::JavaBridge::RegisterClass(this->name, statics);
    }

    ScriptedClass& Returns(std::string method, Engine::JavaValue value) {
        return Does(std::move(method), [value] { return value; });
    }
    template <typename Action>
    ScriptedClass& Does(std::string method, Action action) {
        statics->Method(method, [this, method, action](const Engine::JavaArgs&) {
            ++calls[method];
            return Engine::JavaValue(action());
        });
        return *this;
    }
    int Calls(const std::string& method) const { return calls.contains(method) ? calls.at(method) : 0; }

private:
    std::string name;
    std::shared_ptr<Engine::JavaObject> statics;
    std::map<std::string, int> calls;
};

// One second of real time on the manual clock, then the main-thread queue.
inline void WaitOneSecond() {
    Engine::Clock::Advance(std::chrono::seconds(1));
    Engine::MainThread::Pump();
}

// Nine one-second waits leave the task running; the tenth ends it.
template <typename Task>
void ExpectEndsAtTheTenthSecond(const Task& task) {
    for (int second = 0; second < 9; ++second)
        WaitOneSecond();
    EXPECT_FALSE(task.IsCompleted());
    WaitOneSecond();
    ASSERT_TRUE(task.IsCompleted());
}
