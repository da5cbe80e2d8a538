/*
 * Feeds small JSON texts to the conversion functions and checks the value that comes out, or
 * nullopt where it is refused. Tables drive the int32, float and bool tests, and int64 has a plain
 * test for its limits. Comparing through std::optional keeps null, which converts to 0 or false,
 * distinct from a value that cannot convert.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/config/ValueConversion.h"

namespace Velmora {
namespace {

// Json is parsed before the conversion, so a string value carries its own escaped quotes, while a
// bare 12 is a number.
struct IntegerCase {
    std::string Json;
    std::optional<int32_t> Expected;
};

class ToInt32Test : public testing::TestWithParam<IntegerCase> {};

TEST_P(ToInt32Test, ConvertsLikeTheGeneralConversion) {
    EXPECT_EQ(ToInt32(Lib::Json::parse(GetParam().Json)), GetParam().Expected) << GetParam().Json;
}

// Ties round to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. 2147483647.6 would
// round to 2147483648, one past the limit, and is refused. Text has to be a whole integer with at
// most one sign, though spaces around it are allowed.
INSTANTIATE_TEST_SUITE_P(Values, ToInt32Test,
                         testing::Values(IntegerCase{"12", 12}, IntegerCase{"\"12\"", 12}, IntegerCase{"\" -7 \"", -7},
                                         IntegerCase{"\"+3\"", 3}, IntegerCase{"2.5", 2}, IntegerCase{"3.5", 4},
                                         IntegerCase{"-2.5", -2}, IntegerCase{"true", 1}, IntegerCase{"false", 0},
                                         IntegerCase{"null", 0}, IntegerCase{"2147483647", 2147483647},
                                         IntegerCase{"2147483648", std::nullopt},
                                         IntegerCase{"-2147483649", std::nullopt},
                                         IntegerCase{"2147483647.6", std::nullopt},
                                         IntegerCase{"18446744073709551615", std::nullopt},
                                         IntegerCase{"\"2.5\"", std::nullopt}, IntegerCase{"\"12a\"", std::nullopt},
                                         IntegerCase{"\"\"", std::nullopt}, IntegerCase{"\"+-1\"", std::nullopt},
                                         IntegerCase{"[1]", std::nullopt}, IntegerCase{"{\"a\":1}", std::nullopt}));

TEST(ToInt64Test, KeepsTheFullRangeAndRefusesBeyondIt) {
    EXPECT_EQ(ToInt64(Lib::Json::parse("9223372036854775807")), INT64_MAX);
    EXPECT_EQ(ToInt64(Lib::Json::parse("\"-9223372036854775808\"")), INT64_MIN);
    EXPECT_EQ(ToInt64(Lib::Json::parse("9223372036854775808")), std::nullopt);
    // The int64 limit is about 9.22e18, so this floating value is refused as well.
    EXPECT_EQ(ToInt64(Lib::Json::parse("1e19")), std::nullopt);
    EXPECT_EQ(ToInt64(Lib::Json::parse("4.5")), 4);
}

struct FloatCase {
    std::string Json;
    std::optional<float> Expected;
};

class ToSingleTest : public testing::TestWithParam<FloatCase> {};

TEST_P(ToSingleTest, ConvertsLikeTheGeneralConversion) {
    EXPECT_EQ(ToSingle(Lib::Json::parse(GetParam().Json)), GetParam().Expected) << GetParam().Json;
}

// 1e39 lies beyond the largest float, about 3.4e38, and is refused rather than becoming infinity.
// Text uses a point as its decimal separator; a comma is refused.
INSTANTIATE_TEST_SUITE_P(Values, ToSingleTest,
                         testing::Values(FloatCase{"24", 24.0f}, FloatCase{"0.25", 0.25f}, FloatCase{"\"1.5\"", 1.5f},
                                         FloatCase{"\" 2 \"", 2.0f}, FloatCase{"true", 1.0f}, FloatCase{"null", 0.0f},
                                         FloatCase{"1e39", std::nullopt}, FloatCase{"-1e39", std::nullopt},
                                         FloatCase{"\"1,5\"", std::nullopt}, FloatCase{"\"x\"", std::nullopt},
                                         FloatCase{"[]", std::nullopt}));

struct BooleanCase {
    std::string Json;
    std::optional<bool> Expected;
};

class ToBooleanTest : public testing::TestWithParam<BooleanCase> {};

TEST_P(ToBooleanTest, ConvertsLikeTheGeneralConversion) {
    EXPECT_EQ(ToBoolean(Lib::Json::parse(GetParam().Json)), GetParam().Expected) << GetParam().Json;
}

// A nonzero number is true without rounding first, so 0.5 is true although it would round to 0.
// Text must spell true or false, in any letter case and with spaces around it allowed; the text
// "1" is refused although the number 2 is accepted.
INSTANTIATE_TEST_SUITE_P(Values, ToBooleanTest,
                         testing::Values(BooleanCase{"true", true}, BooleanCase{"false", false},
                                         BooleanCase{"null", false}, BooleanCase{"2", true}, BooleanCase{"0", false},
                                         BooleanCase{"0.5", true}, BooleanCase{"\"TRUE\"", true},
                                         BooleanCase{"\" False \"", false}, BooleanCase{"\"1\"", std::nullopt},
                                         BooleanCase{"\"yes\"", std::nullopt}, BooleanCase{"{}", std::nullopt}));

} // namespace
} // namespace Velmora
