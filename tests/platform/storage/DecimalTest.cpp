/*
 * Checks the Decimal value type by turning text or doubles into decimals and comparing the printed
 * result with exact text. Comparing text rather than numbers pins down the scale too, so "0.3" and
 * "0.30" count as different answers. Tables of cases drive most tests, with the input traced on
 * failure. The limits under test are a 96-bit whole number and up to 28 decimal places.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "platform/storage/Decimal.h"

namespace {

using Velmora::Decimal;

Decimal D(const char* text) { return Decimal::Parse(text); }

TEST(DecimalTest, SumsAndDifferencesAreExactAtTheLargerScale) {
    struct Case {
        const char* left;
        const char* right;
        const char* sum;
        const char* difference;
    };
    for (const Case& c : {
             Case{"0.1", "0.2", "0.3", "-0.1"},
             Case{"0.0000042", "0.0", "0.0000042", "0.0000042"},
             Case{"0.0000103", "0.00001", "0.0000203", "0.0000003"},
             Case{"-1.5", "2.25", "0.75", "-3.75"},
             Case{"49.99999", "0.00001", "50.00000", "49.99998"},
             Case{"7", "-7", "0", "14"},
             // Twenty-eight places beside a large whole part: the result keeps the eighteen places that fit.
             Case{"0.0000000000000000000000000001", "10000000000", "10000000000.000000000000000000",
                  "-10000000000.000000000000000000"},
             Case{"0.0000000000000000006", "10000000000", "10000000000.000000000000000001",
                  "-9999999999.999999999999999999"},
         }) {
        SCOPED_TRACE(std::string(c.left) + " and " + c.right);
        EXPECT_EQ((D(c.left) + D(c.right)).ToString(), c.sum);
        EXPECT_EQ((D(c.left) - D(c.right)).ToString(), c.difference);
    }
}

TEST(DecimalTest, SumBeyondNinetySixBitsOfWholeNumbersThrows) {
    // This is 2^96 - 1, the largest magnitude. Adding 1 cannot be made to fit by giving up decimal
    // places, so it throws, while adding 0.4 fits once the fraction is rounded away.
    const Decimal max = D("79228162514264337593543950335");
    EXPECT_THROW(max + D("1"), std::overflow_error);
    EXPECT_EQ((max - D("1")).ToString(), "79228162514264337593543950334");
    EXPECT_EQ((max + D("0.4")).ToString(), "79228162514264337593543950335");
}

TEST(DecimalTest, ComparesValuesWhateverTheirScale) {
    EXPECT_TRUE(D("1.50") <=> D("1.5") == 0);
    EXPECT_LT(D("49.99999"), D("50"));
    EXPECT_GE(D("50.00000"), D("50.0"));
    EXPECT_LT(D("-2"), D("-1.9"));
    EXPECT_LT(D("-0.0000000000000000000000000001"), D("0"));
    // A minus sign on zero carries no order: both zeros compare equal.
    EXPECT_TRUE(D("-0") <=> D("0") == 0);
}

// Down means towards negative infinity, not towards zero: -0.0000001 at five places becomes
// -0.00001. A value with fewer places is not padded, so 1.5 stays "1.5".
TEST(DecimalTest, FloorKeepsAtMostThePlacesAskedForRoundingDown) {
    struct Case {
        const char* value;
        const char* floor;
    };
    for (const Case& c : {Case{"0.0000042", "0.00000"}, Case{"0.0000103", "0.00001"}, Case{"1.5", "1.5"},
                          Case{"12.3456789", "12.34567"}, Case{"-0.0000001", "-0.00001"}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(D(c.value).Floor(5).ToString(), c.floor);
    }
}

// Rounding can carry into the whole part, as 9.999995 to 10.00000. A value that rounds to zero
// loses its sign, so -0.001 at two places prints "0.00".
TEST(DecimalTest, FixedPlacesPadAndRoundHalfAwayFromZero) {
    struct Case {
        const char* value;
        int places;
        const char* text;
    };
    for (const Case& c :
         {Case{"0", 5, "0.00000"}, Case{"0.00001", 5, "0.00001"}, Case{"3", 2, "3.00"}, Case{"0.000005", 5, "0.00001"},
          Case{"0.0000049", 5, "0.00000"}, Case{"9.999995", 5, "10.00000"}, Case{"-1.25", 1, "-1.3"},
          Case{"-0.001", 2, "0.00"}, Case{"2.5", 0, "3"}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(D(c.value).ToFixed(c.places), c.text);
    }
}

TEST(DecimalTest, DoubleConvertsAtFifteenSignificantDigits) {
    struct Case {
        double value;
        const char* text;
    };
    // 123456789012345678 is cut after its fifteenth digit, and the 6 that follows rounds the 5 up,
    // giving 123456789012346 and three zeros. Small values are also limited by the 28 places:
    // 1.5e-28 rounds to 2 in the last place and 1e-30 vanishes to 0.
    for (const Case& c : {Case{0.0000042, "0.0000042"}, Case{0.1, "0.1"}, Case{1.0 / 3.0, "0.333333333333333"},
                          Case{-2.5, "-2.5"}, Case{123456789012345678.0, "123456789012346000"}, Case{0.0, "0"},
                          Case{1e-30, "0"}, Case{1.5e-28, "0.0000000000000000000000000002"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Decimal::FromDouble(c.value).ToString(), c.text);
    }
    EXPECT_THROW(Decimal::FromDouble(std::numeric_limits<double>::quiet_NaN()), std::overflow_error);
    EXPECT_THROW(Decimal::FromDouble(std::numeric_limits<double>::infinity()), std::overflow_error);
    EXPECT_THROW(Decimal::FromDouble(1e30), std::overflow_error);
}

} // namespace
