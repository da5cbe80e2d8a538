#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace Velmora {

// A base-ten number as the preference store keeps it: an integer of up to 96 bits and a count of decimal
// places (0 to 28), so "1.50" keeps its two places. Text is always invariant: "-" and ".", no exponent.
// Sums stay exact as long as they fit; money is counted in it, never in binary floating point.
struct Decimal {
    // Leading and trailing white space, a leading sign, "," between digits and one "." are accepted.
    // Throws std::invalid_argument for other text and std::overflow_error beyond 96 bits.
    static Decimal Parse(std::string_view text);
    // The double's value rounded to 15 significant digits, trailing zeros dropped; places beyond the 28th
    // are rounded off. Throws std::overflow_error for NaN, infinities and values beyond 96 bits.
    static Decimal FromDouble(double value);
    std::string ToString() const;
    // Exactly `places` decimal places, rounded half away from zero, as the pattern "0.00000" writes five.
    std::string ToFixed(int places) const;
    // The largest number of at most `places` decimal places that is not above this one.
    Decimal Floor(int places) const;

    bool Negative = false;
    unsigned __int128 Mantissa = 0;
    int Scale = 0;

    // Equal representations: 1.5 and 1.50 differ here but compare equivalent with <=>.
    bool operator==(const Decimal&) const = default;
};

// Exact while the result fits in 96 bits at the larger scale; otherwise places are rounded off (half to
// even) until it fits, and std::overflow_error is thrown when even an integer does not.
Decimal operator+(const Decimal& left, const Decimal& right);
Decimal operator-(const Decimal& left, const Decimal& right);
std::strong_ordering operator<=>(const Decimal& left, const Decimal& right);

} // namespace Velmora
