#pragma once

#include <chrono>

#include "lib/LocalDateTime.h"

// Whole calendar days of local dates, the time of day left out.
namespace Lib {

std::chrono::sys_days DaysOf(const LocalDateTime& date);
// Midnight of the day that lies days after date's (before it when days is negative), with its day of the week.
LocalDateTime MidnightAfter(const LocalDateTime& date, int days = 0);
int DaysInMonth(int year, int month);
// Compares the dates alone, years included.
bool IsEarlierDay(const LocalDateTime& first, const LocalDateTime& second);

} // namespace Lib
