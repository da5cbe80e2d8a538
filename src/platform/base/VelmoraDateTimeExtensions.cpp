/*
 * Calendar helpers that work on the date's fields alone, without any time zone conversion.
 */
#include "platform/base/VelmoraDateTimeExtensions.h"

#include <chrono>

#include <fmt/format.h>

namespace Velmora {

// December 2023 gives 24288 and January 2024 gives 24289, one month apart across the year's end.
int VelmoraDateTimeExtensions::TotalMonth(const Engine::LocalDateTime& date) { return date.Year * 12 + date.Month; }

Engine::LocalDateTime VelmoraDateTimeExtensions::FirstDayOfMonth(const Engine::LocalDateTime& date) {
    const std::chrono::year_month_day first{std::chrono::year{date.Year},
                                            std::chrono::month{static_cast<unsigned>(date.Month)}, std::chrono::day{1}};
    // The day and time keep the defaults of LocalDateTime.
    Engine::LocalDateTime result;
    result.Year = date.Year;
    result.Month = date.Month;
    // Counted from Sunday as 0 to Saturday as 6.
    result.DayOfWeek = static_cast<int>(std::chrono::weekday{std::chrono::sys_days{first}}.c_encoding());
    return result;
}

std::string VelmoraDateTimeExtensions::ToISODateString(const Engine::LocalDateTime& date) {
    return fmt::format("{:04}-{:02}-{:02}", date.Year, date.Month, date.Day);
}

} // namespace Velmora
