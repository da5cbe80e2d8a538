/*
 * Checks calendar arithmetic on local dates: month lengths, moving by a number of days, and
 * comparing two days. The tables hold plain dates built by one helper, and the results are
 * compared field by field.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "lib/CalendarDays.h"

namespace {

using Lib::LocalDateTime;

// Leaves the time and DayOfWeek at their defaults, so a date built here says nothing about its
// weekday.
LocalDateTime Date(int year, int month, int day) { return {.Year = year, .Month = month, .Day = day}; }

TEST(CalendarDaysTest, MonthLengthsFollowTheLeapYearRules) {
    // 2000 is a leap year because 400 divides it; 2100 is not, as 100 divides it but 400 does not.
    const std::tuple<int, int, int> months[] = {{2024, 2, 29}, {2023, 2, 28},  {2000, 2, 29}, {2100, 2, 28},
                                                {2026, 4, 30}, {2026, 12, 31}, {2026, 1, 31}};
    for (const auto& [year, month, days] : months)
        EXPECT_EQ(Lib::DaysInMonth(year, month), days) << year << "-" << month;
}

TEST(CalendarDaysTest, DaysAfterCrossMonthsAndYearsAndDropTheTimeOfDay) {
    const std::tuple<LocalDateTime, int, LocalDateTime> steps[] = {
        {Date(2025, 12, 31), 1, Date(2026, 1, 1)},
        {Date(2026, 1, 1), -1, Date(2025, 12, 31)},
        {Date(2024, 2, 28), 1, Date(2024, 2, 29)},
        {Date(2024, 3, 1), -1, Date(2024, 2, 29)},
        {{.Year = 2026, .Month = 5, .Day = 3, .Hour = 23, .Minute = 59}, 0, Date(2026, 5, 3)},
    };
    for (const auto& [from, days, expected] : steps) {
        const LocalDateTime moved = Lib::MidnightAfter(from, days);
        // DayOfWeek is left out because Date does not fill it in.
        EXPECT_EQ(std::tie(moved.Year, moved.Month, moved.Day, moved.Hour, moved.Minute),
                  std::tie(expected.Year, expected.Month, expected.Day, expected.Hour, expected.Minute))
            << from.Year << "-" << from.Month << "-" << from.Day << " + " << days;
    }
    // Two days after January 1 is January 3, 2026; the weekday must be worked out for the new
    // date.
    EXPECT_EQ(Lib::MidnightAfter(Date(2026, 1, 1), 2).DayOfWeek, 6) << "a Saturday";
}

TEST(CalendarDaysTest, EarlierDaysCompareTheWholeDate) {
    // Comparing the day or month number alone would fail here, as 31 > 1 and 12 > 1.
    EXPECT_TRUE(Lib::IsEarlierDay(Date(2025, 12, 31), Date(2026, 1, 1)));
    EXPECT_FALSE(Lib::IsEarlierDay(Date(2026, 1, 1), Date(2025, 12, 31)));
    EXPECT_FALSE(Lib::IsEarlierDay({.Year = 2026, .Month = 3, .Day = 7, .Hour = 1}, Date(2026, 3, 7)))
        << "the same day, whatever the hour";
}

} // namespace
