#pragma once

#include <chrono>

#include "lib/LocalDateTime.h"

// Calendar days and times of local dates.
namespace Lib {

std::chrono::sys_days DaysOf(const LocalDateTime& date);
// The date and time of day to the millisecond on a time line of the date's own zone: differences of two such
// times are the time between the dates.
std::chrono::sys_time<std::chrono::milliseconds> TimeOf(const LocalDateTime& date);
// Midnight of the day that lies days after date's (before it when days is negative), with its day of the week.
LocalDateTime MidnightAfter(const LocalDateTime& date, int days = 0);
int DaysInMonth(int year, int month);
// Compares the dates alone, years included.
bool IsEarlierDay(const LocalDateTime& first, const LocalDateTime& second);

} // namespace Lib
