#pragma once

#include <string>
#include <string_view>

#include "engine/Clock.h"
#include "engine/PlayerPrefs.h"
#include "lib/Json.h"
#include "platform/storage/Decimal.h"

// Typed values over the engine's preference store: dates as round-trip text in UTC, booleans as the
// integers 1 and 0, decimals as invariant text, objects as compact JSON.
class PlayerPrefsEx {
public:
    PlayerPrefsEx() = delete;

    static void SetDateTime(std::string_view key, Engine::Clock::UtcTime value);
    // The default when absent or not in the exact round-trip form (a bare date does not parse).
    static Engine::Clock::UtcTime GetDateTime(std::string_view key, Engine::Clock::UtcTime defaultValue);

    template <typename T>
    static void SetObject(std::string_view key, const T& value) {
        Engine::PlayerPrefs::SetString(key, Lib::DumpCompact(Lib::Json(value)));
    }
    // Any failure of the parse gives the default.
    template <typename T>
    static T GetObject(std::string_view key, T defaultValue) {
        if (!Engine::PlayerPrefs::HasKey(key)) {
            return defaultValue;
        }
        try {
            return Lib::ParseJsonOrThrow(Engine::PlayerPrefs::GetString(key)).get<T>();
        } catch (const std::exception&) {
            return defaultValue;
        }
    }

    static void SetBool(std::string_view key, bool value);
    // True only when the stored integer is exactly 1.
    static bool GetBool(std::string_view key, bool defaultValue);

    static void SetDecimal(std::string_view key, const Velmora::Decimal& value);
    // Does not catch: unparsable text (stored, or the default) fails the caller.
    static Velmora::Decimal GetDecimal(std::string_view key, std::string_view defaultValue);

    // When oldKey exists and newKey does not, copy the value; oldKey is deleted in every case.
    static void RenameStringKey(std::string_view oldKey, std::string_view newKey);
    static void RenameIntKey(std::string_view oldKey, std::string_view newKey);
    static void RenameFloatKey(std::string_view oldKey, std::string_view newKey);
};
