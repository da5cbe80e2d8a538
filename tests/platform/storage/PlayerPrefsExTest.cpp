/*
 * Checks the typed layer over the PlayerPrefs store: dates, booleans, decimals and JSON objects
 * are written through PlayerPrefsEx and then inspected as raw strings or integers. The reverse
 * path plants raw values and reads them back through the typed getters. Bad dates and objects give
 * the caller's default, whereas a bad decimal throws. The tests reuse short keys in one shared
 * store, which is why it is emptied before each test.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/PlayerPrefs.h"
#include "lib/TextForms.h"
#include "platform/storage/PlayerPrefsEx.h"

namespace {

using Engine::PlayerPrefs;
using Velmora::Decimal;

class PlayerPrefsExTest : public testing::Test {
protected:
    void SetUp() override { PlayerPrefs::DeleteAll(); }
    // One day after the epoch, so a zero time returned by mistake cannot pass for the fallback.
    const Engine::Clock::UtcTime fallback{std::chrono::seconds{86400}};
};

TEST_F(PlayerPrefsExTest, DateIsStoredAsRoundTripUtcText) {
    // The offset is applied before storing: 10:20:30 at +02:00 becomes 08:20:30Z. All seven
    // fraction digits must survive.
    const Engine::Clock::UtcTime when = *Lib::ParseRoundTripDate("2024-05-01T10:20:30.1234567+02:00");
    PlayerPrefsEx::SetDateTime("d", when);
    EXPECT_EQ(PlayerPrefs::GetString("d"), "2024-05-01T08:20:30.1234567Z");
    EXPECT_EQ(PlayerPrefsEx::GetDateTime("d", fallback), when);
}

TEST_F(PlayerPrefsExTest, DateNotInExactRoundTripFormGivesDefault) {
    // The second and third texts are valid ISO dates, but have no fraction or only three digits of
    // it. Exactly seven are required, so they are refused like the garbage.
    for (const char* text : {"2024-05-01", "2024-05-01T10:20:30Z", "2024-05-01T10:20:30.123Z", "garbage"}) {
        SCOPED_TRACE(text);
        PlayerPrefs::SetString("d", text);
        EXPECT_EQ(PlayerPrefsEx::GetDateTime("d", fallback), fallback);
    }
    EXPECT_EQ(PlayerPrefsEx::GetDateTime("absent", fallback), fallback);
}

TEST_F(PlayerPrefsExTest, DateBeyondTheClockRangeGivesDefault) {
    // Both texts have the exact stored form, so it is the range of the clock type and not the
    // parser's pattern that must turn them down.
    for (const char* text : {"9999-12-31T23:59:59.9999999Z", "0001-01-01T00:00:00.0000000Z"}) {
        SCOPED_TRACE(text);
        PlayerPrefs::SetString("d", text);
        EXPECT_EQ(PlayerPrefsEx::GetDateTime("d", fallback), fallback);
    }
}

TEST_F(PlayerPrefsExTest, ObjectNestedTooDeeplyOrOutOfRangeGivesDefault) {
    // The brackets balance, so the only thing wrong with this text is its depth of 102,400 levels.
    PlayerPrefs::SetString("o", std::string(100 * 1024, '[') + std::string(100 * 1024, ']'));
    EXPECT_EQ(PlayerPrefsEx::GetObject<Lib::Json>("o", "default"), "default");
    // A well-formed JSON number that fits neither integer type. It has to give the default instead
    // of being cast to some arbitrary integer.
    PlayerPrefs::SetString("o", "1e300");
    EXPECT_EQ(PlayerPrefsEx::GetObject<int32_t>("o", 7), 7);
    EXPECT_EQ(PlayerPrefsEx::GetObject<int64_t>("o", 7), 7);
}

TEST_F(PlayerPrefsExTest, BoolIsTrueOnlyForStoredOne) {
    struct Case {
        std::optional<int> Stored;
        bool Default;
        bool Expected;
    };
    // The default counts only when the key is absent. Once an integer is stored, 1 is true and the
    // others tried here, 0, 2 and -1, are false even with a default of true.
    const Case cases[] = {{std::nullopt, true, true}, {std::nullopt, false, false},
                          {1, false, true},           {0, true, false},
                          {2, true, false},           {-1, true, false}};
    for (const auto& c : cases) {
        // Removes the value left by the previous case, or the cases without a stored value would
        // not see an absent key.
        PlayerPrefs::DeleteKey("b");
        if (c.Stored) {
            PlayerPrefs::SetInt("b", *c.Stored);
        }
        EXPECT_EQ(PlayerPrefsEx::GetBool("b", c.Default), c.Expected) << c.Stored.value_or(-99) << " " << c.Default;
    }
    PlayerPrefsEx::SetBool("b", true);
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 1);
}

TEST_F(PlayerPrefsExTest, DecimalKeepsItsPlacesAsInvariantText) {
    // Each pair is the text parsed and the text stored. Trailing zeros are kept, while spaces,
    // thousands commas, a plus sign and the minus of a zero are dropped.
    const std::pair<const char*, const char*> cases[] = {
        {"1.50", "1.50"},
        {" -12.25 ", "-12.25"},
        {"1,234.5", "1234.5"},
        {"+7", "7"},
        {".5", "0.5"},
        {"-0.00", "0.00"},
        {"79228162514264337593543950335", "79228162514264337593543950335"}};
    for (const auto& [text, expected] : cases) {
        PlayerPrefsEx::SetDecimal("m", Decimal::Parse(text));
        EXPECT_EQ(PlayerPrefs::GetString("m"), expected) << text;
        EXPECT_EQ(PlayerPrefsEx::GetDecimal("m", "0"), Decimal::Parse(expected));
    }
    // The default is itself given as text and parsed, so it keeps its scale as well.
    EXPECT_EQ(PlayerPrefsEx::GetDecimal("absent", "2.5").ToString(), "2.5");
}

TEST_F(PlayerPrefsExTest, UnparsableDecimalFailsTheCaller) {
    // The last text is one above the largest decimal. An empty stored string also throws: the "0"
    // default covers an absent key, not unreadable text.
    for (const char* text : {"", "abc", "1.2.3", "1e5", "-", "79228162514264337593543950336"}) {
        PlayerPrefs::SetString("m", text);
        EXPECT_ANY_THROW(PlayerPrefsEx::GetDecimal("m", "0")) << text;
    }
}

TEST_F(PlayerPrefsExTest, ObjectRoundTripsAndBadTextGivesDefault) {
    const std::map<std::string, int> value{{"a", 1}};
    PlayerPrefsEx::SetObject("o", value);
    EXPECT_EQ(PlayerPrefs::GetString("o"), R"({"a":1})");
    EXPECT_EQ(PlayerPrefsEx::GetObject("o", std::map<std::string, int>{}), value);
    const std::map<std::string, int> fallbackMap{{"z", 9}};
    // The three texts fail at different stages: broken syntax, valid JSON of the wrong shape, and
    // the right shape with a value of the wrong type.
    for (const char* text : {"{", "[1,2]", R"({"a":"x"})"}) {
        PlayerPrefs::SetString("o", text);
        EXPECT_EQ(PlayerPrefsEx::GetObject("o", fallbackMap), fallbackMap) << text;
    }
}

TEST_F(PlayerPrefsExTest, RenameCopiesOnlyIntoAnAbsentKeyAndAlwaysDeletesTheOld) {
    PlayerPrefs::SetString("AppVersion", "1.0");
    // The new key already holds a value, so the rename must keep "2.0" and still remove the old
    // key.
    PlayerPrefs::SetString("VMR_AppVersion", "2.0");
    PlayerPrefsEx::RenameStringKey("AppVersion", "VMR_AppVersion");
    EXPECT_EQ(PlayerPrefs::GetString("VMR_AppVersion"), "2.0");
    EXPECT_FALSE(PlayerPrefs::HasKey("AppVersion"));

    PlayerPrefs::SetInt("old", 4);
    PlayerPrefsEx::RenameIntKey("old", "new");
    EXPECT_EQ(PlayerPrefs::GetInt("new"), 4);
    EXPECT_FALSE(PlayerPrefs::HasKey("old"));

    PlayerPrefs::SetFloat("oldF", 1.5f);
    PlayerPrefsEx::RenameFloatKey("oldF", "newF");
    EXPECT_EQ(PlayerPrefs::GetFloat("newF"), 1.5f);
}

} // namespace
