/*
 * Imitates Java calls by looking up classes, methods and fields by name and running the C++
 * functions stored under them. RegisterClass fills one shared table, which CallStatic, GetStatic
 * and New search; a failed lookup or a wrongly typed read becomes a JavaException named after its
 * Java counterpart. Messages in the other direction go through the main-thread queue to the active
 * scene. The class table has no lock of its own.
 */
#include "engine/JavaBridge.h"

#include <fmt/format.h>

#include "engine/MainThread.h"
#include "engine/Scene.h"

namespace Engine {
namespace {

struct JavaClass {
    JavaObjectPtr Statics;
    JavaBridge::Constructor Construct;
};

// Built on first use, so registration does not depend on the order of static initialisation. The
// transparent comparison lets a string_view be looked up without making a string.
std::map<std::string, JavaClass, std::less<>>& Classes() {
    static std::map<std::string, JavaClass, std::less<>> classes;
    return classes;
}

// The reference points into the table and dies when the class is forgotten, so callers copy what
// they need before running registered code.
const JavaClass& FindClass(std::string_view name) {
    const auto& classes = Classes();
    const auto found = classes.find(name);
    if (found == classes.end())
        throw JavaException(fmt::format("java.lang.ClassNotFoundException: {}", name));
    return found->second;
}

[[noreturn]] void ThrowCast(std::string_view wanted) {
    throw JavaException(fmt::format("java.lang.ClassCastException: the value is not a {}", wanted));
}

} // namespace

// A null pointer leaves the variant empty, so it counts as Java null: IsNull is true, and AsString
// gives none instead of throwing.
JavaValue::JavaValue(JavaObjectPtr value) {
    if (value)
        this->value = std::move(value);
}

bool JavaValue::AsBool() const {
    if (const auto* flag = std::get_if<bool>(&value))
        return *flag;
    ThrowCast("boolean");
}

int32_t JavaValue::AsInt() const {
    if (const auto* number = std::get_if<int32_t>(&value))
        return *number;
    ThrowCast("int");
}

// Widening goes one way only: AsInt refuses a value stored as a long, even a small one.
int64_t JavaValue::AsLong() const {
    if (const auto* number = std::get_if<int64_t>(&value))
        return *number;
    if (const auto* number = std::get_if<int32_t>(&value))
        return *number;
    ThrowCast("long");
}

std::optional<std::string> JavaValue::AsString() const {
    if (IsNull())
        return std::nullopt;
    if (const auto* text = std::get_if<std::string>(&value))
        return *text;
    ThrowCast("java.lang.String");
}

JavaObjectPtr JavaValue::AsObject() const {
    if (IsNull())
        return nullptr;
    if (const auto* object = std::get_if<JavaObjectPtr>(&value))
        return *object;
    ThrowCast("java.lang.Object");
}

JavaValue JavaObject::Call(std::string_view method, const JavaArgs& args) const {
    const auto found = methods.find(method);
    if (found == methods.end())
        throw JavaException(fmt::format("java.lang.NoSuchMethodError: no method \"{}\" in {}", method, className));
    return found->second(args);
}

JavaValue JavaObject::Get(std::string_view field) const {
    const auto found = fields.find(field);
    if (found == fields.end())
        throw JavaException(fmt::format("java.lang.NoSuchFieldError: no field \"{}\" in {}", field, className));
    return found->second;
}

JavaObject& JavaObject::Method(std::string name, JavaMethod method) {
    methods.insert_or_assign(std::move(name), std::move(method));
    return *this;
}

JavaObject& JavaObject::Field(std::string name, JavaValue value) {
    fields.insert_or_assign(std::move(name), std::move(value));
    return *this;
}

void JavaBridge::RegisterClass(std::string name, JavaObjectPtr statics, Constructor constructor) {
    // Has to come before the insertion below, which moves the name away.
    if (!statics)
        statics = std::make_shared<JavaObject>(name);
    Classes().insert_or_assign(std::move(name), JavaClass{std::move(statics), std::move(constructor)});
}

bool JavaBridge::HasClass(std::string_view name) { return Classes().contains(name); }

void JavaBridge::Reset() { Classes().clear(); }

JavaValue JavaBridge::CallStatic(std::string_view className, std::string_view method, const JavaArgs& args) {
    // A copy: the method may register classes in turn.
    const JavaObjectPtr statics = FindClass(className).Statics;
    return statics->Call(method, args);
}

JavaValue JavaBridge::GetStatic(std::string_view className, std::string_view field) {
    return FindClass(className).Statics->Get(field);
}

JavaObjectPtr JavaBridge::New(std::string_view className, const JavaArgs& args) {
    // Copied because the constructor may register or forget classes, which could otherwise destroy
    // the function while it runs.
    const Constructor construct = FindClass(className).Construct;
    if (!construct)
        throw JavaException(fmt::format("java.lang.InstantiationException: {}", className));
    return construct(args);
}

void JavaBridge::SendMessage(std::string objectName, std::string method, std::string text) {
    // The lambda owns the strings, since the call has returned by the time it runs. The active
    // scene is looked up on delivery, so a scene change in between sends the message to the new
    // scene.
    MainThread::Post([objectName = std::move(objectName), method = std::move(method), text = std::move(text)] {
        Scene::Active().SendMessage(objectName, method, text);
    });
}

} // namespace Engine
