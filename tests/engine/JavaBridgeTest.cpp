/*
 * Checks that calls made by class and member name reach what was registered under those names,
 * that failed lookups and wrong value types surface as JavaException, and that a message to a
 * named object waits for MainThread::Pump. The first two tests register a class and then go
 * through JavaBridge; the last sends to a component that files each message it gets in a list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/JavaBridge.h"
#include "engine/MainThread.h"
#include "engine/Scene.h"

using namespace Engine;

namespace {

class Receiver : public Component {
public:
    Receiver() {
        RegisterMessage("OnAnswer", [this](const std::string& text) { Received.push_back(text); });
    }
    std::vector<std::string> Received;
};

} // namespace

TEST(JavaBridgeTest, CallsStaticAndInstanceMembersByName) {
    auto statics = std::make_shared<JavaObject>("com.example.Plugin");
    statics->Method("twice", [](const JavaArgs& args) { return JavaValue(args.at(0).AsInt() * 2); })
        .Field("NAME", "plugin");
    // The factory serves New alone: its object carries size, while twice and NAME sit on the
    // shared statics object.
    JavaBridge::RegisterClass("com.example.Plugin", statics, [](const JavaArgs&) {
        auto object = std::make_shared<JavaObject>("com.example.Plugin");
        object->Field("size", int64_t{5});
        return object;
    });

    EXPECT_EQ(JavaBridge::CallStatic("com.example.Plugin", "twice", {21}).AsInt(), 42);
    EXPECT_EQ(JavaBridge::GetStatic("com.example.Plugin", "NAME").AsString(), "plugin");
    EXPECT_EQ(JavaBridge::New("com.example.Plugin")->Get("size").AsLong(), 5);
    EXPECT_EQ(JavaValue(7).AsLong(), 7);
    EXPECT_EQ(JavaValue().AsString(), std::nullopt);
    EXPECT_EQ(JavaValue(JavaObjectPtr()).AsObject(), nullptr);
}

TEST(JavaBridgeTest, UnknownNamesAndWrongTypesThrowJavaExceptions) {
    // With null statics and no factory the class is known, yet a static call, a static field and
    // New all fail on it.
    JavaBridge::RegisterClass("com.example.Bare", nullptr);
    EXPECT_THROW(JavaBridge::CallStatic("com.example.Missing", "run"), JavaException);
    EXPECT_THROW(JavaBridge::CallStatic("com.example.Bare", "run"), JavaException);
    EXPECT_THROW(JavaBridge::GetStatic("com.example.Bare", "FIELD"), JavaException);
    EXPECT_THROW(JavaBridge::New("com.example.Bare"), JavaException);
    EXPECT_THROW(JavaValue("text").AsInt(), JavaException);
    // A long is not narrowed even when its value would fit, though an int widens to a long.
    EXPECT_THROW(JavaValue(int64_t{1}).AsInt(), JavaException);
    EXPECT_THROW(JavaValue(true).AsString(), JavaException);
}

TEST(JavaBridgeTest, MessagesArriveFromTheMainThreadQueueNotDuringTheCall) {
    Scene scene;
    auto& receiver = GameObject::Create("Callback").AddComponent<Receiver>();
    JavaBridge::SendMessage("Callback", "OnAnswer", "abc;false");
    // Still empty here, because SendMessage only queues.
    EXPECT_TRUE(receiver.Received.empty());
    MainThread::Pump();
    EXPECT_EQ(receiver.Received, std::vector<std::string>{"abc;false"});
}
