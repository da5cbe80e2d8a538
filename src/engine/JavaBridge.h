#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine {

class JavaObject;
using JavaObjectPtr = std::shared_ptr<JavaObject>;

// An exception thrown on the Java side (or by the bridge for an unknown class, method or field); the message
// starts with the Java exception's class name.
class JavaException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A value crossing the bridge: null, a boolean, an int, a long, a string or an object. Reading it as another
// type throws JavaException, as a Java cast would.
class JavaValue {
public:
    JavaValue() = default;
    JavaValue(bool value) : value(value) {}
    JavaValue(int32_t value) : value(value) {}
    JavaValue(int64_t value) : value(value) {}
    JavaValue(std::string value) : value(std::move(value)) {}
    JavaValue(const char* value) : value(std::string(value)) {}
    JavaValue(JavaObjectPtr value);

    bool IsNull() const { return std::holds_alternative<std::monostate>(value); }
    bool AsBool() const;
    int32_t AsInt() const;
    // An int widens to a long.
    int64_t AsLong() const;
    // None for null.
    std::optional<std::string> AsString() const;
    // Null for null.
    JavaObjectPtr AsObject() const;

private:
    std::variant<std::monostate, bool, int32_t, int64_t, std::string, JavaObjectPtr> value;
};

using JavaArgs = std::vector<JavaValue>;
using JavaMethod = std::function<JavaValue(const JavaArgs&)>;

// A Java object as the bridge sees it: methods and fields by name. The desktop stand-ins build them with
// Method and Field.
class JavaObject {
public:
    explicit JavaObject(std::string className) : className(std::move(className)) {}

    const std::string& ClassName() const { return className; }
    // Throws JavaException when the object has no such method or field.
    JavaValue Call(std::string_view method, const JavaArgs& args = {}) const;
    JavaValue Get(std::string_view field) const;

    JavaObject& Method(std::string name, JavaMethod method);
    JavaObject& Field(std::string name, JavaValue value);

private:
    std::string className;
    std::map<std::string, JavaMethod, std::less<>> methods;
    std::map<std::string, JavaValue, std::less<>> fields;
};

// The engine's Java bridge: Java classes by name, with their static members and a constructor, and the
// messages the Java side sends to named scene objects. Classes are registered on the main thread; the
// desktop registers its stand-ins at start-up, tests register their own.
class JavaBridge {
public:
    using Constructor = std::function<JavaObjectPtr(const JavaArgs&)>;

    // The engine's player class, whose static fields "currentActivity" and "currentView" hold the activity
    // and the player's view.
    static constexpr std::string_view PlayerClass = "com.velmora.engine.Player";

    // Replaces any class registered under the name. statics holds the static methods and fields; a class
    // without a constructor cannot be created with New.
    static void RegisterClass(std::string name, JavaObjectPtr statics, Constructor constructor = {});
    static bool HasClass(std::string_view name);
    // Forgets every class.
    static void Reset();

    // Each throws JavaException for an unknown class or member, and passes on what the Java side throws.
    static JavaValue CallStatic(std::string_view className, std::string_view method, const JavaArgs& args = {});
    static JavaValue GetStatic(std::string_view className, std::string_view field);
    static JavaObjectPtr New(std::string_view className, const JavaArgs& args = {});

    // The Java side's message to a scene object: delivered from the main-thread queue to the object named
    // objectName in the active scene, never during the call. Safe from any thread.
    static void SendMessage(std::string objectName, std::string method, std::string text);
};

} // namespace Engine
