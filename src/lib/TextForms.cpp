/*
 * Converts numbers, dates and durations to fixed text forms and reads some of the date forms back.
 * The readers walk the text with one index through ReadDigits and Expect, and accept it only when
 * every part fits and nothing is left over; they report failure as nullopt and do not throw. The
 * round-trip date works in ticks of 100 ns on a UTC time point, while the other dates print the
 * fields of a LocalDateTime as they stand. Both FormatShortest overloads share one routine and
 * differ only in where scientific notation starts.
 */
#include "lib/TextForms.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "lib/CalendarDays.h"

namespace Lib {
namespace {

constexpr int64_t TicksPerSecond = 10'000'000;

// Rounds towards negative infinity where plain division rounds towards zero: FloorDiv(-1, 100) is
// -1, not 0. The divisor must not be zero.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Takes exactly count digits, with no sign or space allowed. On failure index stays where it was,
// but value may hold part of the number, so callers must not use it then.
bool ReadDigits(std::string_view text, size_t& index, size_t count, int& value) {
    if (index + count > text.size())
        return false;
    value = 0;
    for (size_t i = 0; i < count; ++i) {
        const char c = text[index + i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    index += count;
    return true;
}

bool Expect(std::string_view text, size_t& index, char c) {
    if (index >= text.size() || text[index] != c)
        return false;
    ++index;
    return true;
}

// "HH:mm:ss" of a time of day.
bool ReadTimeOfDay(std::string_view text, size_t& index, int& hour, int& minute, int& second) {
    return ReadDigits(text, index, 2, hour) && Expect(text, index, ':') && ReadDigits(text, index, 2, minute) &&
           Expect(text, index, ':') && ReadDigits(text, index, 2, second) && hour <= 23 && minute <= 59 && second <= 59;
}

// Shortest round-trip digits of a finite positive value, which is d1.d2d3... x 10^exponent.
template <typename T>
void ShortestDigits(T value, std::string& digits, int& exponent) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
    // 1500 is written as "1.5e+03", which gives the digits "15" and the exponent 3; atoi accepts
    // the sign in front of the exponent.
    const size_t e = text.find('e');
    digits.clear();
    for (const char c : text.substr(0, e))
        if (c >= '0' && c <= '9')
            digits.push_back(c);
    exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
}

// Lays out the shortest digits either plainly or in scientific notation, which starts at the
// exponent scientificFrom and below -4.
template <typename T>
std::string Shortest(T value, int scientificFrom) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Infinity" : "Infinity";
    // Zero is handled apart because "value < 0" is false for negative zero and its sign would be
    // lost below.
    if (value == 0)
        return std::signbit(value) ? "-0" : "0";
    std::string digits;
    int exponent = 0;
    ShortestDigits(std::fabs(value), digits, exponent);
    std::string out = value < 0 ? "-" : "";
    // 1.5e15 as a double has the digits "15" and the exponent 15, so it becomes "1.5E+15"; the
    // exponent is padded to at least two digits.
    if (exponent >= scientificFrom || exponent < -4) {
        out += digits[0];
        if (digits.size() > 1)
            out += "." + digits.substr(1);
        out += fmt::format("E{}{:02}", exponent < 0 ? '-' : '+', std::abs(exponent));
    } else if (exponent < 0) {
        // 0.00015 has the digits "15" and the exponent -4, so three zeros go between the point and
        // the digits.
        out += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    } else if (static_cast<int>(digits.size()) <= exponent + 1) {
        // A whole number whose digits end before the units place is filled up with zeros: "15"
        // with exponent 3 needs four places and becomes "1500".
        out += digits + std::string(static_cast<size_t>(exponent + 1) - digits.size(), '0');
    } else {
        // The point falls after exponent + 1 digits: "125" with exponent 1 becomes "12.5".
        out += digits.substr(0, static_cast<size_t>(exponent + 1)) + "." +
               digits.substr(static_cast<size_t>(exponent + 1));
    }
    return out;
}

} // namespace

std::string FormatRoundTripDate(UtcTime utc) {
    // Both divisions round down so that the fraction stays between 0 and 9999999 before 1970 too.
    // One nanosecond before the epoch is tick -1, hence second -1 and fraction 9999999:
    // "1969-12-31T23:59:59.9999999Z".
    const int64_t ticks =
        FloorDiv(std::chrono::duration_cast<std::chrono::nanoseconds>(utc.time_since_epoch()).count(), 100);
    const std::time_t seconds = FloorDiv(ticks, TicksPerSecond);
    const int64_t fraction = ticks - static_cast<int64_t>(seconds) * TicksPerSecond;
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}Z", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                       tm.tm_hour, tm.tm_min, tm.tm_sec, fraction);
}

std::optional<UtcTime> ParseRoundTripDate(std::string_view text) {
    size_t i = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadDigits(text, i, 4, year) || !Expect(text, i, '-') || !ReadDigits(text, i, 2, month) ||
        !Expect(text, i, '-') || !ReadDigits(text, i, 2, day) || !Expect(text, i, 'T') ||
        !ReadTimeOfDay(text, i, hour, minute, second))
        return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    // The fraction is scaled to seven digits: ".5" reads as 5 and is multiplied by ten six times,
    // giving 5000000 ticks. Digits after the seventh are consumed but dropped without rounding,
    // and a point with no digit after it is refused.
    int64_t fractionTicks = 0;
    if (i < text.size() && text[i] == '.') {
        ++i;
        int digits = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            if (digits < 7)
                fractionTicks = fractionTicks * 10 + (text[i] - '0');
            ++digits;
            ++i;
        }
        if (digits == 0)
            return std::nullopt;
        for (int d = digits; d < 7; ++d)
            fractionTicks *= 10;
    }
    // Text without "Z" or an offset keeps 0 here and is read as UTC.
    int offsetMinutes = 0;
    if (i < text.size() && text[i] == 'Z') {
        ++i;
    } else if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        const int sign = text[i] == '-' ? -1 : 1;
        ++i;
        int offsetHours = 0, offsetMins = 0;
        if (!ReadDigits(text, i, 2, offsetHours) || !Expect(text, i, ':') || !ReadDigits(text, i, 2, offsetMins))
            return std::nullopt;
        offsetMinutes = sign * (offsetHours * 60 + offsetMins);
    }
    // Anything after the zone makes the whole text invalid.
    if (i != text.size())
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    // The earlier check lets days up to 31 through for each month; this one refuses such dates as
    // 30 February.
    if (!date.ok())
        return std::nullopt;
    const auto midnight = std::chrono::sys_days{date};
    // The offset is subtracted to reach UTC: "12:00:00+02:00" gives 0 - 120 minutes and so 10:00.
    // A negative minute count is fine, as durations carry it into the hour or the day before.
    const std::chrono::seconds seconds = midnight.time_since_epoch() + std::chrono::hours{hour} +
                                         std::chrono::minutes{minute - offsetMinutes} + std::chrono::seconds{second};
    // The clock counts nanoseconds in 64 bits (about 1677 to 2262): a date beyond it would overflow.
    using Limits = std::chrono::duration<int64_t>;
    // The limits are pulled in by one second at each end because the fraction, always less than a
    // second, is added only after the check.
    const auto earliest = std::chrono::duration_cast<Limits>(UtcTime::duration::min()) + Limits{1};
    const auto latest = std::chrono::duration_cast<Limits>(UtcTime::duration::max()) - Limits{1};
    if (seconds < earliest || seconds > latest)
        return std::nullopt;
    return UtcTime{std::chrono::duration_cast<UtcTime::duration>(seconds) +
                   std::chrono::nanoseconds{fractionTicks * 100}};
}

// The characters are taken as unsigned because isspace is undefined for negative values, which
// bytes above 127 would be where char is signed.
bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

std::string FormatD(int64_t value, int width) {
    // Negating the lowest int64_t would overflow, so the magnitude is formed in unsigned
    // arithmetic, which yields 2^63 for it.
    const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    // The sign is written apart so that width counts digits only; a width below 1 is taken as 1.
    return fmt::format("{}{:0{}}", value < 0 ? "-" : "", magnitude, width < 1 ? 1 : width);
}

std::string FormatN0(double value) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Infinity" : "Infinity";
    const double rounded = std::round(value); // half away from zero, on the exact binary value
    const std::string digits = fmt::format("{:.0f}", std::fabs(rounded));
    // The sign comes from the value before rounding, so -0.4 gives "-0".
    std::string out = std::signbit(value) ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes wherever the digits still to come are a multiple of three: in "1234567"
        // before the 2 (six left) and the 5 (three left).
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

std::string FormatShortest(double value) { return Shortest(value, 15); }
std::string FormatShortest(float value) { return Shortest(value, 7); }

std::string FormatTimeSpan(std::chrono::duration<double> span) {
    const double totalTicks = span.count() * TicksPerSecond;
    // Parts of a tick are cut off towards zero, so a negative span shorter than 100 ns prints as
    // "00:00:00" without a sign.
    const int64_t ticks = static_cast<int64_t>(std::trunc(totalTicks));
    const uint64_t magnitude = ticks < 0 ? 0 - static_cast<uint64_t>(ticks) : static_cast<uint64_t>(ticks);
    const uint64_t fraction = magnitude % TicksPerSecond;
    const uint64_t totalSeconds = magnitude / TicksPerSecond;
    // The day part appears only from 24 hours on: 90061.5 seconds is 1 day, 1 hour, 1 minute and
    // 1.5 seconds, printed as "1.01:01:01.5000000".
    const uint64_t days = totalSeconds / 86400;
    std::string out = ticks < 0 ? "-" : "";
    if (days > 0)
        out += fmt::format("{}.", days);
    out += fmt::format("{:02}:{:02}:{:02}", totalSeconds / 3600 % 24, totalSeconds / 60 % 60, totalSeconds % 60);
    if (fraction > 0)
        out += fmt::format(".{:07}", fraction);
    return out;
}

std::string FormatDatabaseDate(const LocalDateTime& local) {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", local.Year, local.Month, local.Day, local.Hour,
                       local.Minute, local.Second);
}

std::string FormatMinutesSeconds(int64_t seconds) { return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60); }

// The century is lost here, so only years from 2000 to 2099 survive a round trip through
// ParseShortDate.
std::string FormatShortDate(const LocalDateTime& date) {
    return fmt::format("{:02}/{:02}/{:02}", date.Month, date.Day, date.Year % 100);
}

std::optional<LocalDateTime> ParseShortDate(std::string_view text) {
    size_t i = 0;
    int month = 0, day = 0, year = 0;
    if (!ReadDigits(text, i, 2, month) || !Expect(text, i, '/') || !ReadDigits(text, i, 2, day) ||
        !Expect(text, i, '/') || !ReadDigits(text, i, 2, year) || i != text.size())
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{2000 + year},
                                           std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    // The full year decides on leap days: "02/29/24" is accepted and "02/29/23" refused. Months 0
    // and 13 fail here too.
    if (!date.ok())
        return std::nullopt;
    return MidnightAfter(LocalDateTime{.Year = 2000 + year, .Month = month, .Day = day});
}

std::string FormatGeneralDate(const LocalDateTime& local) {
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", local.Month, local.Day, local.Year, local.Hour,
                       local.Minute, local.Second);
}

std::optional<LocalDateTime> ParseGeneralDate(std::string_view text) {
    size_t i = 0;
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    if (!ReadDigits(text, i, 2, month) || !Expect(text, i, '/') || !ReadDigits(text, i, 2, day) ||
        !Expect(text, i, '/') || !ReadDigits(text, i, 4, year) || !Expect(text, i, ' ') ||
        !ReadTimeOfDay(text, i, hour, minute, second) || i != text.size())
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    if (!date.ok())
        return std::nullopt;
    LocalDateTime local = MidnightAfter(LocalDateTime{.Year = year, .Month = month, .Day = day});
    // The clock fields must be set after MidnightAfter, whose result would otherwise replace them.
    // ReadTimeOfDay has already checked their ranges.
    local.Hour = hour;
    local.Minute = minute;
    local.Second = second;
    return local;
}

} // namespace Lib
