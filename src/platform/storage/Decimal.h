#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Velmora {

// A base-ten number as the preference store keeps it: an integer of up to 96 bits and a count of decimal
// places (0 to 28), so "1.50" keeps its two places. Text is always invariant: "-" and ".", no exponent.
struct Decimal {
    // Leading and trailing white space, a leading sign, "," between digits and one "." are accepted.
    // Throws std::invalid_argument for other text and std::overflow_error beyond 96 bits.
    static Decimal Parse(std::string_view text);
    std::string ToString() const;

    bool Negative = false;
    unsigned __int128 Mantissa = 0;
    int Scale = 0;

    bool operator==(const Decimal&) const = default;
};

} // namespace Velmora
