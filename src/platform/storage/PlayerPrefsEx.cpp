/*
 * Keeps dates, booleans and decimals in the preference store as strings or integers, and moves
 * values from an old key to a new one. A date's text is checked for its form before it is parsed,
 * while a decimal's goes straight to the parser. The three renames share one helper and differ
 * only in the typed copy they pass to it.
 */
#include "platform/storage/PlayerPrefsEx.h"

#include "lib/TextForms.h"

using Engine::PlayerPrefs;

namespace {

// The exact round-trip form: seven fractional digits, then "Z", an offset or nothing.
bool IsRoundTripForm(std::string_view text) {
    // The length picks the ending: 19 characters of date and time, a point and seven digits make
    // 27, "Z" makes 28, an offset such as "+02:00" makes 33. It is tested first, so the indexes
    // below stay in range.
    const bool zone = text.size() == 28 ? text.back() == 'Z' : text.size() == 33 || text.size() == 27;
    return zone && text[10] == 'T' && text[19] == '.';
}

template <typename Copy>
void RenameKey(std::string_view oldKey, std::string_view newKey, Copy copy) {
    // A value already under newKey wins. The copy reads oldKey, so it must run before the delete.
    if (PlayerPrefs::HasKey(oldKey) && !PlayerPrefs::HasKey(newKey)) {
        copy();
    }
    PlayerPrefs::DeleteKey(oldKey);
}

} // namespace

void PlayerPrefsEx::SetDateTime(std::string_view key, Engine::Clock::UtcTime value) {
    PlayerPrefs::SetString(key, Lib::FormatRoundTripDate(value));
}

Engine::Clock::UtcTime PlayerPrefsEx::GetDateTime(std::string_view key, Engine::Clock::UtcTime defaultValue) {
    if (!PlayerPrefs::HasKey(key)) {
        return defaultValue;
    }
    const std::string text = PlayerPrefs::GetString(key);
    if (!IsRoundTripForm(text)) {
        return defaultValue;
    }
    return Lib::ParseRoundTripDate(text).value_or(defaultValue);
}

void PlayerPrefsEx::SetBool(std::string_view key, bool value) { PlayerPrefs::SetInt(key, value ? 1 : 0); }

bool PlayerPrefsEx::GetBool(std::string_view key, bool defaultValue) {
    return PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}

void PlayerPrefsEx::SetDecimal(std::string_view key, const Velmora::Decimal& value) {
    PlayerPrefs::SetString(key, value.ToString());
}

Velmora::Decimal PlayerPrefsEx::GetDecimal(std::string_view key, std::string_view defaultValue) {
    return Velmora::Decimal::Parse(PlayerPrefs::GetString(key, defaultValue));
}

void PlayerPrefsEx::RenameStringKey(std::string_view oldKey, std::string_view newKey) {
    RenameKey(oldKey, newKey, [&] { PlayerPrefs::SetString(newKey, PlayerPrefs::GetString(oldKey)); });
}

void PlayerPrefsEx::RenameIntKey(std::string_view oldKey, std::string_view newKey) {
    RenameKey(oldKey, newKey, [&] { PlayerPrefs::SetInt(newKey, PlayerPrefs::GetInt(oldKey)); });
}

void PlayerPrefsEx::RenameFloatKey(std::string_view oldKey, std::string_view newKey) {
    RenameKey(oldKey, newKey, [&] { PlayerPrefs::SetFloat(newKey, PlayerPrefs::GetFloat(oldKey)); });
}
