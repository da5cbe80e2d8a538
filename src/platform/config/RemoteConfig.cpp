/*
 * Answers typed lookups from one JSON object, built by laying remote values over the shipped
 * defaults. The first lookup loads the overrides saved by an earlier run. Fetched values wait in
 * fetchedValues until they are applied, which saves them, rebuilds the object and then tells the
 * listeners. Getters fall back to the caller's default when a key is absent or its value does not
 * convert.
 */
#include "platform/config/RemoteConfig.h"

#include <fstream>
#include <iterator>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "lib/Sha256.h"
#include "platform/analytics/Analytics.h"
#include "platform/config/ValueConversion.h"
#include "platform/base/Logger.h"
#include "platform/storage/SimpleStorage.h"

namespace Velmora {

namespace {

// Objects merge member by member; anything else (arrays included) is replaced; null members are ignored.
void DeepMerge(Lib::Json& target, const Lib::Json& source) {
    // Both arguments must be objects. Merging {"a": {"y": 3, "z": null}} into {"a": {"x": 1, "y":
    // 2}} gives {"a": {"x": 1, "y": 3}}.
    for (const auto& [name, value] : source.items()) {
        if (value.is_null())
            continue;
        const auto held = target.find(name);
        if (held != target.end() && held->is_object() && value.is_object())
            DeepMerge(*held, value);
        else
            target[name] = value;
    }
}

template <typename T, typename Convert>
T Converted(const Lib::Json* value, T defaultValue, Convert convert) {
    return value == nullptr ? defaultValue : convert(*value).value_or(defaultValue);
}

} // namespace

Engine::Task<bool> RemoteConfig::FetchingTask() const { return configFetchedTcs.Task(); }

void RemoteConfig::Init() {
    // Find calls this on every lookup, so the cache is read just once. Applying fetched values
    // first also counts as initialisation.
    if (initialized)
        return;
    // A cache that is missing or does not parse leaves the defaults alone until the next handshake.
    const Lib::Json cached = SimpleStorage::Instance().Load<Lib::Json>(SimpleStorageKey, Lib::Json());
    LoadRemoteConfig(cached.is_object() ? &cached : nullptr);
}

void RemoteConfig::NewValuesFetched(Lib::Json fetched) {
    // A result that is not an object also discards values still waiting from an earlier fetch.
    if (fetched.is_object())
        fetchedValues = std::move(fetched);
    else
        fetchedValues.reset();
    if (AutoApplyRemoteConfig)
        ApplyFetchedValues();
    // Raised after any automatic apply, so handlers then read the new values, and raised even when
    // nothing usable arrived.
    Fetched.Raise();
}

void RemoteConfig::ApplyFetchedValues() {
    if (!fetchedValues)
        return;
    // Must come before the event below, whose hash is computed from the saved file.
    SimpleStorage::Instance().Save(SimpleStorageKey, *fetchedValues);
    analytics().LogEvent("RemoteConfigSaved", StringPayload{{"hash", GetSavedConfigHash()}});
    LoadRemoteConfig(&*fetchedValues);
    // Later applies leave the already completed task as it is; loading from the cache does not
    // complete it.
    configFetchedTcs.TrySetResult(true);
    // Cleared after loading, which reads through a pointer to it, and before Updated, so a handler
    // that applies again finds nothing waiting.
    fetchedValues.reset();
    Updated.Raise();
}

void RemoteConfig::LoadRemoteConfig(const Lib::Json* overrides) {
    if (!defaultValues) {
        const std::optional<std::string> text = Engine::Resources::LoadText("RemoteConfig");
        // The shipped resource must be a JSON object: a broken one is a build fault, so it is not guarded.
        Lib::Json parsed = Lib::ParseJsonOrThrow(text.value_or("{}"));
        if (!parsed.is_object())
            throw std::runtime_error("[VMRSDK][RemoteConfig] the defaults resource is not a JSON object");
        defaultValues = std::move(parsed);
    }
    // Starting again from the defaults means a key missing from the new overrides returns to its
    // shipped value.
    values = *defaultValues;
    if (overrides != nullptr) {
        for (const auto& [key, value] : overrides->items()) {
            const auto held = values.find(key);
            // Arrays are replaced even when merging, as nested ones are.
            if (EnableDeepMerge && held != values.end() && held->is_object() && value.is_object())
                DeepMerge(*held, value);
            else
                values[key] = value;
        }
    }
    // Reached only on success, so after an exception the next lookup tries to load again.
    initialized = true;
}

std::string RemoteConfig::GetSavedConfigHash() const {
    std::ifstream file(SimpleStorage::Instance().FilePathForKey(SimpleStorageKey), std::ios::binary);
    if (!file)
        return "none";
    // Raw bytes are hashed, so the result depends on the file exactly as stored, formatting
    // included.
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return Lib::ToHex(Lib::Sha256(bytes));
}

// The pointer leads into values and must not be kept past the next load, which replaces them.
const Lib::Json* RemoteConfig::Find(std::string_view key) {
    Init();
    const auto found = values.find(key);
    return found == values.end() ? nullptr : &*found;
}

// The first line obeys the logger's level; the exception goes straight to the engine's log.
void RemoteConfig::LogDeserializeFailure(std::string_view key, const std::exception& error) const {
    Logger::LogError("[VMRSDK][RemoteConfig] Failed to deserialize json object for key \"" + std::string(key) + "\"");
    Engine::Log::Exception(error);
}

int32_t RemoteConfig::GetIntWithExplicitDefaultValue(std::string_view key, int32_t defaultValue) {
    return Converted(Find(key), defaultValue, ToInt32);
}

int64_t RemoteConfig::GetLongWithExplicitDefaultValue(std::string_view key, int64_t defaultValue) {
    return Converted(Find(key), defaultValue, ToInt64);
}

float RemoteConfig::GetFloatWithExplicitDefaultValue(std::string_view key, float defaultValue) {
    return Converted(Find(key), defaultValue, ToSingle);
}

bool RemoteConfig::GetBoolWithExplicitDefaultValue(std::string_view key, bool defaultValue) {
    return Converted(Find(key), defaultValue, ToBoolean);
}

std::optional<std::string> RemoteConfig::GetStringWithExplicitDefaultValue(std::string_view key,
                                                                           std::optional<std::string> defaultValue) {
    const Lib::Json* value = Find(key);
    if (value == nullptr)
        return defaultValue;
    // An explicit null means no string, even when a default was given, whereas a number or another
    // type yields the default.
    if (value->is_null())
        return std::nullopt;
    if (!value->is_string())
        return defaultValue;
    return value->get<std::string>();
}

std::vector<int32_t> RemoteConfig::GetIntArray(std::string_view key, std::vector<int32_t> defaultValue) {
    const Lib::Json* value = Find(key);
    if (value == nullptr || !value->is_array())
        return defaultValue;
    std::vector<int32_t> result;
    result.reserve(value->size());
    for (const Lib::Json& element : *value) {
        const std::optional<int32_t> number = ToInt32(element);
        // One element that does not convert rejects the whole array, so callers never get a
        // partial list; an empty array is returned as empty.
        if (!number)
            return defaultValue;
        result.push_back(*number);
    }
    return result;
}

} // namespace Velmora
