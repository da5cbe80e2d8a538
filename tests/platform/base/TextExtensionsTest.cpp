/*
 * Checks two number formatters against tables of exact strings, with the weight on exceptions,
 * signs and the ends of the integer range.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/base/TextExtensions.h"

namespace Velmora {
namespace {

TEST(TextExtensionsTest, OrdinalSuffixes) {
    // The last two digits decide before the last one: 111 ends in 11 and takes "th", while 101
    // takes "st". Negative numbers take "th" throughout, even -1 and -21.
    const struct {
        int N;
        const char* Expected;
    } cases[] = {
        {1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},     {11, "11th"},   {12, "12th"},   {13, "13th"},
        {21, "21st"}, {22, "22nd"}, {23, "23rd"}, {111, "111th"}, {112, "112th"}, {113, "113th"}, {101, "101st"},
        {0, "0th"},   {-1, "-1th"}, {-2, "-2th"}, {-3, "-3th"},   {-11, "-11th"}, {-21, "-21th"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextExtensions::GetOrdinal(c.N), c.Expected) << c.N;
    }
}

TEST(TextExtensionsTest, DelimiterFormattedNumbers) {
    // A sign must not count as a digit, or -999999 would gain a comma after it. The minimum has no
    // positive counterpart in int64_t, so plain negation would overflow.
    const struct {
        int64_t N;
        const char* Expected;
    } cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {999999, "999,999"},
        {1000000, "1,000,000"},
        {1234567, "1,234,567"},
        {1000007, "1,000,007"},
        {-1234567, "-1,234,567"},
        {-999999, "-999,999"},
        {-5, "-5"},
        // Beyond 2^53 a double no longer holds every integer.
        {9007199254740993, "9,007,199,254,740,993"},
        {std::numeric_limits<int64_t>::max(), "9,223,372,036,854,775,807"},
        {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextExtensions::GetDelimiterFormattedNumber(c.N), c.Expected) << c.N;
    }
}

} // namespace
} // namespace Velmora
