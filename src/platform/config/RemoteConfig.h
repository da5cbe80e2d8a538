#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Task.h"
#include "engine/TaskCompletionSource.h"
#include "lib/Json.h"
// Header-only: the one multicast callback list of the tree, until the engine has its own.
#include "engine/CallbackList.h"

namespace Velmora {

class Analytics;

// The platform's configuration: built-in defaults (the text resource "RemoteConfig") overlaid by the
// settings of the latest init handshake, which are cached in the lifetime store so the next start reads
// them before any handshake. Getters never throw: a missing key or an unconvertible value gives the
// caller's default, a present JSON null gives 0, false or none. Main thread only.
class RemoteConfig {
public:
    static constexpr std::string_view SimpleStorageKey = "VMRAnalytics/remote_config";

    // The analytics that saved settings are reported to, asked at each report: the locator may replace it.
    explicit RemoteConfig(std::function<Analytics&()> analytics) : analytics(std::move(analytics)) {}

    // Completes with true the first time fetched settings are applied in this process; never faults.
    Engine::Task<bool> FetchingTask() const;

    // Builds the values once, from the defaults and the cached fetched settings. Every getter calls it.
    void Init();
    // The settings of a successful init answer (an object; anything else counts as none).
    void NewValuesFetched(Lib::Json fetched);
    // Saves, reports and applies the pending fetched settings; a failed save throws before anything changes.
    void ApplyFetchedValues();

    int32_t GetInt(std::string_view key) { return GetIntWithExplicitDefaultValue(key, 0); }
    int32_t GetIntWithExplicitDefaultValue(std::string_view key, int32_t defaultValue);
    int64_t GetLong(std::string_view key) { return GetLongWithExplicitDefaultValue(key, 0); }
    int64_t GetLongWithExplicitDefaultValue(std::string_view key, int64_t defaultValue);
    float GetFloat(std::string_view key) { return GetFloatWithExplicitDefaultValue(key, 0.0f); }
    float GetFloatWithExplicitDefaultValue(std::string_view key, float defaultValue);
    bool GetBool(std::string_view key) { return GetBoolWithExplicitDefaultValue(key, false); }
    bool GetBoolWithExplicitDefaultValue(std::string_view key, bool defaultValue);
    std::optional<std::string> GetString(std::string_view key) {
        return GetStringWithExplicitDefaultValue(key, std::nullopt);
    }
    std::optional<std::string> GetStringWithExplicitDefaultValue(std::string_view key,
                                                                 std::optional<std::string> defaultValue);
    std::vector<int32_t> GetIntArray(std::string_view key, std::vector<int32_t> defaultValue);

    // T is read with the JSON library's conversion; none when missing or unusable (the latter logged).
    template <typename T>
    std::optional<T> GetObject(std::string_view key);
    template <typename T>
    std::optional<std::vector<T>> GetObjectsArray(std::string_view key);

    // Raised after every NewValuesFetched.
    Engine::CallbackList<> Fetched;
    // Raised after fetched settings were applied, once the values were replaced.
    Engine::CallbackList<> Updated;
    bool AutoApplyRemoteConfig = true;
    // Merge container values key by key instead of replacing them.
    bool EnableDeepMerge = false;

private:
    void LoadRemoteConfig(const Lib::Json* overrides);
    std::string GetSavedConfigHash() const;
    // The value under key after Init, or nullptr.
    const Lib::Json* Find(std::string_view key);
    void LogDeserializeFailure(std::string_view key, const std::exception& error) const;

    std::function<Analytics&()> analytics;
    bool initialized = false;
    std::optional<Lib::Json> defaultValues;
    Lib::Json values = Lib::Json::object();
    Engine::TaskCompletionSource<bool> configFetchedTcs;
    std::optional<Lib::Json> fetchedValues;
};

template <typename T>
std::optional<T> RemoteConfig::GetObject(std::string_view key) {
    const Lib::Json* value = Find(key);
    if (value == nullptr || value->is_null())
        return std::nullopt;
    try {
        return value->get<T>();
    } catch (const std::exception& error) {
        LogDeserializeFailure(key, error);
        return std::nullopt;
    }
}

template <typename T>
std::optional<std::vector<T>> RemoteConfig::GetObjectsArray(std::string_view key) {
    const Lib::Json* value = Find(key);
    if (value == nullptr || value->is_null())
        return std::nullopt;
    try {
        if (!value->is_array())
            throw std::invalid_argument("the value is not a JSON array");
        std::vector<T> result;
        result.reserve(value->size());
        for (const Lib::Json& node : *value)
            result.push_back(node.get<T>());
        return result;
    } catch (const std::exception& error) {
        LogDeserializeFailure(key, error);
        return std::nullopt;
    }
}

} // namespace Velmora
