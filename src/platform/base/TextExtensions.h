#pragma once

#include <cstdint>
#include <string>

namespace Velmora {

class TextExtensions {
public:
    TextExtensions() = delete;

    // "1st", "2nd", "3rd", "4th", "11th", "21st"; negative numbers always end in "th".
    static std::string GetOrdinal(int n);
    // Groups of three digits separated by "," whatever the device's language: "1,234,567".
    static std::string GetDelimiterFormattedNumber(int64_t n);
};

} // namespace Velmora
