/*
 * Maps local dates onto std::chrono's day count, where arithmetic and comparison are simple, and
 * back to calendar fields. No time zone is applied: the sys types serve only as a plain time line.
 */
#include "lib/CalendarDays.h"

namespace Lib {

// Month must be 1 to 12. A day beyond the month's end runs on into the next: 30 February 2023
// counts as 2 March.
std::chrono::sys_days DaysOf(const LocalDateTime& date) {
    return std::chrono::year_month_day{std::chrono::year{date.Year},
                                       std::chrono::month{static_cast<unsigned>(date.Month)},
                                       std::chrono::day{static_cast<unsigned>(date.Day)}};
}

std::chrono::sys_time<std::chrono::milliseconds> TimeOf(const LocalDateTime& date) {
    using namespace std::chrono;
    return DaysOf(date) + hours{date.Hour} + minutes{date.Minute} + seconds{date.Second} +
           milliseconds{date.Millisecond};
}

LocalDateTime MidnightAfter(const LocalDateTime& date, int days) {
    // Adding to the day count carries over months and years: 28 February 2024 plus 2 gives 1 March
    // 2024.
    const std::chrono::sys_days day = DaysOf(date) + std::chrono::days{days};
    const std::chrono::year_month_day ymd{day};
    LocalDateTime result;
    result.Year = static_cast<int>(ymd.year());
    result.Month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    result.Day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    // Counts from Sunday as 0 to Saturday as 6.
    result.DayOfWeek = static_cast<int>(std::chrono::weekday{day}.c_encoding());
    return result;
}

// Leap years are taken into account: February has 29 days in 2024 and 28 in 2023.
int DaysInMonth(int year, int month) {
    const std::chrono::year_month_day_last last{std::chrono::year{year} /
                                                std::chrono::month{static_cast<unsigned>(month)} / std::chrono::last};
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

bool IsEarlierDay(const LocalDateTime& first, const LocalDateTime& second) { return DaysOf(first) < DaysOf(second); }

} // namespace Lib
