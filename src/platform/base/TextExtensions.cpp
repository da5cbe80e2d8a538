#include "platform/base/TextExtensions.h"

#include <cstdlib>

#include <fmt/format.h>

#include "lib/TextForms.h"

namespace Velmora {

std::string TextExtensions::GetOrdinal(int n) {
    // Remainders of negative numbers are negative, so they never match a suffix below.
    const int lastTwo = n % 100;
    const char* suffix = "th";
    if (lastTwo < 11 || lastTwo > 13) {
        switch (n % 10) {
        case 1: suffix = "st"; break;
        case 2: suffix = "nd"; break;
        case 3: suffix = "rd"; break;
        default: break;
        }
    }
    return std::to_string(n) + suffix;
}

std::string TextExtensions::GetDelimiterFormattedNumber(int64_t n) {
    // The shared formatter works on doubles, which hold integers exactly only up to 2^53; the leading
    // digits go through it and the last six are appended, so every 64-bit value stays exact.
    const int64_t leading = n / 1000000;
    if (leading == 0) {
        return Lib::FormatN0(static_cast<double>(n));
    }
    const int64_t lastSix = std::llabs(n % 1000000);
    return Lib::FormatN0(static_cast<double>(leading)) + fmt::format(",{:03},{:03}", lastSix / 1000, lastSix % 1000);
}

} // namespace Velmora
