#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "lib/LocalDateTime.h"

// The exact text forms that stored files and peers read back; each matches what the original platform wrote.
namespace Lib {

using UtcTime = std::chrono::system_clock::time_point;

// "2026-01-01T00:00:00.0000000Z": seven fractional digits (100 ns ticks) and "Z".
std::string FormatRoundTripDate(UtcTime utc);
// Reads that form, also with fewer fractional digits, no "Z", or a "+HH:MM"/"-HH:MM" offset; nullopt otherwise.
std::optional<UtcTime> ParseRoundTripDate(std::string_view text);
// Empty or only white space (in the C locale), as a blank name or address.
bool IsBlank(std::string_view text);
// "{0:D5}": at least width digits after the sign, so -52 gives "-00052".
std::string FormatD(int64_t value, int width);
// "{0:n0}" in the invariant culture: rounded half away from zero, "," between thousands ("1,234,567").
std::string FormatN0(double value);
// Shortest text that reads back to the same value, switching to "E+XX" notation as the original did
// (at an exponent of 15 for doubles and 7 for floats, or of -5 and below).
std::string FormatShortest(double value);
std::string FormatShortest(float value);
// "[-][d.]hh:mm:ss[.fffffff]".
std::string FormatTimeSpan(std::chrono::duration<double> span);
// "yyyy-MM-dd HH:mm:ss", the database's date form.
std::string FormatDatabaseDate(const LocalDateTime& local);
// "{0:D2}:{1:D2}" of minutes and seconds: "05:07", "105:07"; the minutes are not capped.
std::string FormatMinutesSeconds(int64_t seconds);
// "MM/dd/yyyy HH:mm:ss", the general date and time form of the invariant culture; milliseconds are dropped.
std::string FormatGeneralDate(const LocalDateTime& local);
// That form read back; nullopt for any other text, a day the month lacks or a time past 23:59:59.
std::optional<LocalDateTime> ParseGeneralDate(std::string_view text);
// "MM/dd/yy", the daily challenge's date in the settings: 7 March 2024 gives "03/07/24".
std::string FormatShortDate(const LocalDateTime& date);
// The same form read back, at midnight; the year is 2000 + yy. Nullopt for any
// other text or a day the month does not have.
std::optional<LocalDateTime> ParseShortDate(std::string_view text);

} // namespace Lib
