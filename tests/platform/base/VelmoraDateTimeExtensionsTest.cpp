/*
 * Checks month counting, the start of a month and the ISO date text on local date values built by
 * a small helper.
 */
#include <gtest/gtest.h>

#include "platform/base/VelmoraDateTimeExtensions.h"

namespace Velmora {
namespace {

// Seconds, milliseconds and the weekday keep their defaults, so a test that needs them sets them
// itself.
Engine::LocalDateTime Date(int year, int month, int day, int hour = 0, int minute = 0) {
    Engine::LocalDateTime date;
    date.Year = year;
    date.Month = month;
    date.Day = day;
    date.Hour = hour;
    date.Minute = minute;
    return date;
}

TEST(VelmoraDateTimeExtensionsTest, TotalMonthIsTheSameForEveryDayOfAMonth) {
    // The count is year * 12 + month: 2024 * 12 + 3 = 24291. December 2023 gives 24288 and January
    // 2024 gives 24289, one apart.
    EXPECT_EQ(VelmoraDateTimeExtensions::TotalMonth(Date(2024, 3, 1)), 24291);
    EXPECT_EQ(VelmoraDateTimeExtensions::TotalMonth(Date(2024, 3, 31, 23, 59)), 24291);
    EXPECT_EQ(VelmoraDateTimeExtensions::TotalMonth(Date(2024, 1, 15)) -
                  VelmoraDateTimeExtensions::TotalMonth(Date(2023, 12, 31)),
              1)
        << "a year boundary counts one month";
}

TEST(VelmoraDateTimeExtensionsTest, FirstDayOfMonthIsDayOneAtMidnight) {
    Engine::LocalDateTime date = Date(2024, 3, 17, 14, 0);
    date.Second = 12;
    date.Millisecond = 345;
    // The 17th was a Sunday, day 0, so a weekday merely copied from the input would fail the check
    // for 5 below.
    date.DayOfWeek = 0;
    const Engine::LocalDateTime first = VelmoraDateTimeExtensions::FirstDayOfMonth(date);
    EXPECT_EQ(first.Year, 2024);
    EXPECT_EQ(first.Month, 3);
    EXPECT_EQ(first.Day, 1);
    EXPECT_EQ(first.Hour, 0);
    EXPECT_EQ(first.Minute, 0);
    EXPECT_EQ(first.Second, 0);
    EXPECT_EQ(first.Millisecond, 0);
    EXPECT_EQ(first.DayOfWeek, 5) << "1 March 2024 was a Friday";
}

TEST(VelmoraDateTimeExtensionsTest, IsoDateStringPadsEveryField) {
    // The time of day is dropped, and the year is padded to four digits.
    EXPECT_EQ(VelmoraDateTimeExtensions::ToISODateString(Date(2024, 3, 7, 14, 30)), "2024-03-07");
    EXPECT_EQ(VelmoraDateTimeExtensions::ToISODateString(Date(987, 12, 31)), "0987-12-31");
}

} // namespace
} // namespace Velmora
