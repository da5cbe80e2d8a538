/*
 * Checks the JSON helpers and the text forms of dates, numbers and durations. The JSON tests cover
 * member order, lookup, nesting depth and range-checked number reads. The text tests run tables of
 * values against exact strings, since a single changed digit or sign would alter stored or
 * displayed text, and the date parsers are also given near misses that they must refuse.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>

#include "lib/Json.h"
#include "lib/TextForms.h"

using namespace std::chrono;

TEST(JsonTest, KeepsMemberOrderAndFindsMembersIgnoringCase) {
    // Alpha comes before alpha, so a lookup that took the first match ignoring case would return 2
    // instead of 3.
    const auto json = Lib::ParseJson(R"({"zeta":1,"Alpha":2,"alpha":3,"mid":{"x":null}})");
    ASSERT_TRUE(json);
    EXPECT_EQ(Lib::DumpCompact(*json), R"({"zeta":1,"Alpha":2,"alpha":3,"mid":{"x":null}})");
    EXPECT_EQ(*Lib::FindMember(*json, "alpha"), 3); // the exact spelling wins
    EXPECT_EQ(*Lib::FindMember(*json, "ZETA"), 1);
    EXPECT_EQ(Lib::FindMember(*json, "missing"), nullptr);
    // Looking for a member in something that is not an object finds nothing and does not throw.
    EXPECT_EQ(Lib::FindMember(Lib::Json::array(), "x"), nullptr);
    EXPECT_EQ(Lib::ParseJson("{broken"), std::nullopt);
}

TEST(JsonTest, UnknownMembersAreKeptInOrder) {
    const auto json = Lib::ParseJson(R"({"Name":"a","future":[1],"count":2,"later":true})");
    // The known names differ in case from the text, yet still count as known, so just the other
    // two members remain.
    EXPECT_EQ(Lib::DumpCompact(Lib::UnknownMembers(*json, {"name", "Count"})), R"({"future":[1],"later":true})");
}

TEST(JsonTest, TextNestedBeyondTheBoundIsMalformed) {
    // Depth 2 gives [[]], so the text is well formed and depth alone decides.
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(Lib::ParseJson(nested(Lib::MaxJsonDepth)));
    EXPECT_EQ(Lib::ParseJson(nested(Lib::MaxJsonDepth + 1)), std::nullopt);
    // Objects count as levels like arrays: one object around the deepest allowed array is one
    // level too many.
    EXPECT_EQ(Lib::ParseJson(R"({"a":)" + nested(Lib::MaxJsonDepth) + "}"), std::nullopt);
    // 204800 brackets that are never closed must end in an ordinary refusal.
    EXPECT_EQ(Lib::ParseJson(std::string(200 * 1024, '[')), std::nullopt);
    EXPECT_THROW(Lib::ParseJsonOrThrow(std::string(200 * 1024, '{')), Lib::Json::parse_error);
    EXPECT_THROW(Lib::ParseJsonOrThrow("{broken"), Lib::Json::parse_error);
}

TEST(JsonTest, NumbersThatDoNotFitTheTypeReadFail) {
    const auto json = Lib::ParseJson(R"([1e300, -1e300, 4294967296, -1, 2.5, 1e39, 2147483647, -2147483648.5, 3])");
    ASSERT_TRUE(json);
    const auto& n = *json;
    // In C++, converting a floating-point value that does not fit the integer type is undefined,
    // so the range has to be checked before the conversion.
    EXPECT_THROW(n[0].get<int32_t>(), std::out_of_range);
    EXPECT_THROW(n[1].get<int64_t>(), std::out_of_range);
    EXPECT_THROW(n[0].get<uint64_t>(), std::out_of_range);
    // 4294967296 is 2^32, which would become 0 if cut to 32 bits; the int64_t read below keeps it.
    EXPECT_THROW(n[2].get<int32_t>(), std::out_of_range);
    // Without the check, -1 would wrap around to 4294967295.
    EXPECT_THROW(n[3].get<uint32_t>(), std::out_of_range);
    // The largest float is about 3.4e38, so 1e39 fits a double but not a float.
    EXPECT_THROW(n[5].get<float>(), std::out_of_range);
    EXPECT_THROW(n.get<std::vector<int>>(), std::out_of_range) << "inside containers too";
    EXPECT_EQ(n[4].get<int>(), 2) << "fractions in range truncate as before";
    EXPECT_EQ(n[6].get<int32_t>(), 2147483647);
    // The fraction is cut off before the limit matters: -2147483648.5 becomes the lowest int32_t
    // and is in range.
    EXPECT_EQ(n[7].get<int32_t>(), -2147483648);
    EXPECT_EQ(n[2].get<int64_t>(), 4294967296);
    EXPECT_EQ(n[5].get<double>(), 1e39);
    // An enum is checked against its underlying type, here -128 to 127.
    enum class Small : int8_t { Three = 3 };
    EXPECT_EQ(n[8].get<Small>(), Small::Three);
    EXPECT_THROW(n[2].get<Small>(), std::out_of_range);
}

TEST(JsonTest, DumpsUtf8AsTextAndReplacesInvalidBytes) {
    Lib::Json json = {{"text", "K\xc3\xb6nig"}, {"bad", "\xff"}};
    // An invalid byte costs one replacement character, U+FFFD, and the rest of the text survives.
    EXPECT_EQ(Lib::DumpCompact(json), "{\"text\":\"K\xc3\xb6nig\",\"bad\":\"\xef\xbf\xbd\"}");
}

TEST(TextFormsTest, RoundTripDates) {
    // Seven decimals are written, in steps of 100 ns. The last two digits, 89, are cut off;
    // rounding would give .1234568.
    const auto utc = system_clock::time_point{seconds{1767225600} + nanoseconds{123456789}};
    EXPECT_EQ(Lib::FormatRoundTripDate(utc), "2026-01-01T00:00:00.1234567Z");
    // Times before 1970 must round down to the second and the day, or this would land on the wrong
    // date.
    EXPECT_EQ(Lib::FormatRoundTripDate(system_clock::time_point{seconds{-1}}), "1969-12-31T23:59:59.0000000Z");

    // Expected values count 100 ns steps since 1970, so the seven digits after the separator are
    // the fraction: .5 is 5000000. An offset is taken off to get UTC (02:00 at +02:00 is
    // midnight), and a text without one reads as UTC.
    const std::pair<const char*, int64_t> readable[] = {
        {"2026-01-01T00:00:00.1234567Z", 1767225600'1234567}, {"2026-01-01T00:00:00Z", 1767225600'0000000},
        {"2026-01-01T00:00:00.5", 1767225600'5000000},        {"2026-01-01T02:00:00.0000000+02:00", 1767225600'0000000},
        {"2025-12-31T23:00:00-01:00", 1767225600'0000000},
    };
    for (const auto& [text, ticks] : readable) {
        const auto parsed = Lib::ParseRoundTripDate(text);
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(duration_cast<nanoseconds>(parsed->time_since_epoch()).count() / 100, ticks) << text;
    }
    // Impossible dates, a blank for the T, trailing text and a point without digits are refused,
    // not corrected.
    for (const char* text : {"", "2026-13-01T00:00:00Z", "2026-02-30T00:00:00Z", "2026-01-01 00:00:00",
                             "2026-01-01T00:00:00Zx", "2026-01-01T00:00:00."})
        EXPECT_EQ(Lib::ParseRoundTripDate(text), std::nullopt) << text;
}

TEST(TextFormsTest, DatesOutsideTheClockRangeDoNotParse) {
    // Nanoseconds in 64 bits reach from 1677-09-21 00:12 to 2262-04-11 23:47. The last text looks
    // in range, but its offset moves it to 23:59 UTC, just past the end.
    for (const char* text : {"9999-12-31T23:59:59.9999999Z", "0001-01-01T00:00:00.0000000Z", "2262-04-12T00:00:00Z",
                             "1677-09-21T00:00:00Z", "2262-04-11T00:00:00-23:59"})
        EXPECT_EQ(Lib::ParseRoundTripDate(text), std::nullopt) << text;
    EXPECT_TRUE(Lib::ParseRoundTripDate("2262-04-11T00:00:00Z"));
    EXPECT_TRUE(Lib::ParseRoundTripDate("1677-09-22T00:00:00Z"));
}

TEST(TextFormsTest, FixedWidthAndGroupedNumbers) {
    // The width counts digits without the sign, and longer numbers are not cut. The lowest int64_t
    // is included because its positive counterpart does not fit the type.
    const std::tuple<int64_t, int, const char*> padded[] = {
        {-52, 5, "-00052"},
        {52, 5, "00052"},
        {123456, 5, "123456"},
        {0, 2, "00"},
        {std::numeric_limits<int64_t>::min(), 5, "-9223372036854775808"}};
    for (const auto& [value, width, text] : padded)
        EXPECT_EQ(Lib::FormatD(value, width), text);

    // Halves round away from zero: 2.5 gives 3 and -1234.5 gives -1,235. A negative value that
    // rounds to zero keeps its sign.
    const std::pair<double, const char*> grouped[] = {
        {0, "0"},   {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {-1234.5, "-1,235"},
        {2.5, "3"}, {0.49, "0"},  {-0.4, "-0"}};
    for (const auto& [value, text] : grouped)
        EXPECT_EQ(Lib::FormatN0(value), text) << value;
}

TEST(TextFormsTest, ShortestRoundTripNumbers) {
    // Exponents start at 1E+15 and below 0.0001, with a sign and at least two digits. A whole
    // number of 15 digits is still written out.
    const std::pair<double, const char*> doubles[] = {{0.1, "0.1"},
                                                      {1.0, "1"},
                                                      {-2.5, "-2.5"},
                                                      {1e15, "1E+15"},
                                                      {123456789012345.0, "123456789012345"},
                                                      {1e21, "1E+21"},
                                                      {0.0001, "0.0001"},
                                                      {0.00001, "1E-05"},
                                                      {1.5e-7, "1.5E-07"},
                                                      {std::numeric_limits<double>::quiet_NaN(), "NaN"},
                                                      {-std::numeric_limits<double>::infinity(), "-Infinity"}};
    for (const auto& [value, text] : doubles)
        EXPECT_EQ(Lib::FormatShortest(value), text);
    // Floats need their own shortest form: 0.1f widened to double would print 0.10000000149011612.
    // They also change to an exponent earlier, at 1E+07.
    EXPECT_EQ(Lib::FormatShortest(0.1f), "0.1");
    EXPECT_EQ(Lib::FormatShortest(1234567.0f), "1234567");
    EXPECT_EQ(Lib::FormatShortest(1e7f), "1E+07");
    // Exact equality is intended: the shortest text must still read back as the same double.
    for (const double value : {0.1, 1.0 / 3, 6.02214076e23, 1.7976931348623157e308})
        EXPECT_EQ(std::stod(Lib::FormatShortest(value)), value);
}

TEST(TextFormsTest, TimeSpansAndDatabaseDates) {
    // 90061 seconds is 86400 + 3600 + 60 + 1, so a day is put in front with a point. A fraction
    // appears only when there is one, and then with seven digits.
    const std::pair<double, const char*> spans[] = {{0, "00:00:00"},
                                                    {61.5, "00:01:01.5000000"},
                                                    {90061, "1.01:01:01"},
                                                    {-30, "-00:00:30"},
                                                    {3599.25, "00:59:59.2500000"}};
    for (const auto& [seconds, text] : spans)
        EXPECT_EQ(Lib::FormatTimeSpan(duration<double>(seconds)), text);
    // The 999 milliseconds are dropped, not rounded up to 05.
    EXPECT_EQ(Lib::FormatDatabaseDate(Lib::LocalDateTime{2026, 3, 7, 9, 5, 4, 999, 6}), "2026-03-07 09:05:04");
}

TEST(TextFormsTest, MinutesAndSecondsKeepTwoDigitsAndLetMinutesGrow) {
    // Minutes do not roll over into hours: 6307 = 105 * 60 + 7.
    const std::pair<int64_t, const char*> durations[] = {{0, "00:00"},    {7, "00:07"},     {65, "01:05"},
                                                         {3599, "59:59"}, {6307, "105:07"}, {9999999, "166666:39"}};
    for (const auto& [seconds, text] : durations)
        EXPECT_EQ(Lib::FormatMinutesSeconds(seconds), text) << seconds;
}

TEST(TextFormsTest, ShortDatesReadAsThisCentury) {
    // The two digits are added to 2000, so 99 is 2099 and not 1999. The weekday is not in the text
    // and must be worked out.
    const std::pair<const char*, Lib::LocalDateTime> readable[] = {
        {"03/07/24", {.Year = 2024, .Month = 3, .Day = 7, .DayOfWeek = 4}},
        {"12/31/99", {.Year = 2099, .Month = 12, .Day = 31, .DayOfWeek = 4}},
        {"02/29/24", {.Year = 2024, .Month = 2, .Day = 29, .DayOfWeek = 4}},
        {"01/01/00", {.Year = 2000, .Month = 1, .Day = 1, .DayOfWeek = 6}},
    };
    for (const auto& [text, date] : readable) {
        const auto parsed = Lib::ParseShortDate(text);
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(std::tie(parsed->Year, parsed->Month, parsed->Day, parsed->DayOfWeek, parsed->Hour),
                  std::tie(date.Year, date.Month, date.Day, date.DayOfWeek, date.Hour))
            << text;
    }
    // Fields need exactly two digits, and 2023 has no February 29. Even one trailing blank is
    // refused.
    for (const char* text : {"", "3/7/24", "02/29/23", "13/01/24", "00/10/24", "03-07-24", "03/07/2024", "03/07/24 "})
        EXPECT_EQ(Lib::ParseShortDate(text), std::nullopt) << text;
}

TEST(TextFormsTest, GeneralDatesReadBackWhatTheyWrite) {
    const std::pair<Lib::LocalDateTime, const char*> dates[] = {
        {{.Year = 2026, .Month = 1, .Day = 5, .Hour = 9, .Minute = 3, .Second = 7, .Millisecond = 999, .DayOfWeek = 1},
         "01/05/2026 09:03:07"},
        {{.Year = 2024, .Month = 2, .Day = 29, .Hour = 23, .Minute = 59, .Second = 59, .DayOfWeek = 4},
         "02/29/2024 23:59:59"},
    };
    for (const auto& [date, text] : dates) {
        EXPECT_EQ(Lib::FormatGeneralDate(date), text);
        const auto parsed = Lib::ParseGeneralDate(text);
        ASSERT_TRUE(parsed) << text;
        // Compared as text again because the milliseconds of the first date are not written and
        // cannot come back.
        EXPECT_EQ(Lib::FormatGeneralDate(*parsed), text);
        EXPECT_EQ(parsed->DayOfWeek, date.DayOfWeek) << text;
    }
    // Hour 24 and minute 60 are refused instead of being carried over.
    for (const char* text : {"", "1/5/2026 09:03:07", "02/29/2023 10:00:00", "01/05/2026 24:00:00",
                             "01/05/2026 10:60:00", "01/05/2026T10:00:00", "01/05/2026 10:00:00 ", "01/05/26 10:00:00"})
        EXPECT_EQ(Lib::ParseGeneralDate(text), std::nullopt) << text;
}
