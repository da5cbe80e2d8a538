/*
 * Does exact decimal arithmetic on a sign, an integer mantissa and a scale, using 128-bit integers
 * for the intermediate steps. Sums, differences, comparisons and ToFixed first Split a value into
 * whole and fraction, which puts operands of different scales on one footing; Compose turns such a
 * pair back into a mantissa that fits. Parse and FromDouble build values digit by digit and return
 * zero without a sign. The helpers rely on a scale of 0 to 28 and do not check it.
 */
#include "platform/storage/Decimal.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace Velmora {

namespace {

constexpr unsigned __int128 MaxMantissa = (static_cast<unsigned __int128>(1) << 96) - 1;
constexpr int MaxScale = 28;

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The exponent must not exceed 38: 10^38 is the largest power of ten below 2^128, and a higher one
// would wrap silently.
constexpr unsigned __int128 Pow10(int exponent) {
    unsigned __int128 result = 1;
    for (int i = 0; i < exponent; ++i) {
        result *= 10;
    }
    return result;
}

const unsigned __int128 FractionUnit = Pow10(MaxScale);

[[noreturn]] void ThrowOverflow() {
    throw std::overflow_error("Value was either too large or too small for a Decimal.");
}

// Drops `places` decimal digits, rounding half to even; 10^38 still fits, beyond that nothing is left.
unsigned __int128 DropPlacesHalfEven(unsigned __int128 value, int places) {
    // A 128-bit value is below 3.5 * 10^38, less than half of 10^39, so dropping 39 or more places
    // rounds to 0.
    if (places > 38) {
        return 0;
    }
    const unsigned __int128 unit = Pow10(places);
    unsigned __int128 quotient = value / unit;
    const unsigned __int128 remainder = value % unit;
    // A tie goes to the even quotient: dropping one place turns 25 into 2 and 35 into 4.
    if (remainder * 2 > unit || (remainder * 2 == unit && quotient % 2 == 1)) {
        ++quotient;
    }
    return quotient;
}

// A magnitude as its whole part and its fraction in units of 10^-28: every decimal splits exactly, and the
// parts of a sum or difference fit in 128 bits where the aligned mantissas might not.
struct Parts {
    unsigned __int128 Whole = 0;
    unsigned __int128 Fraction = 0;

    // Compares in declaration order, so Whole must stay declared before Fraction.
    auto operator<=>(const Parts&) const = default;
};

// 1.5 (mantissa 15, scale 1) becomes Whole 1 and Fraction 5 * 10^27; 1.50 gives the same parts.
// Fraction stays below FractionUnit, which the carry and borrow steps depend on.
Parts Split(const Decimal& value) {
    const unsigned __int128 unit = Pow10(value.Scale);
    return {value.Mantissa / unit, value.Mantissa % unit * Pow10(MaxScale - value.Scale)};
}

Parts AddMagnitudes(const Parts& left, const Parts& right) {
    Parts sum{left.Whole + right.Whole, left.Fraction + right.Fraction};
    // Both fractions are below one unit, so a single carry is enough.
    if (sum.Fraction >= FractionUnit) {
        sum.Fraction -= FractionUnit;
        ++sum.Whole;
    }
    return sum;
}

// larger must not be below smaller.
Parts SubtractMagnitudes(const Parts& larger, const Parts& smaller) {
    if (larger.Fraction >= smaller.Fraction) {
        return {larger.Whole - smaller.Whole, larger.Fraction - smaller.Fraction};
    }
    // Borrows one whole, adding the unit before subtracting so the unsigned value cannot wrap: 3.2
    // - 1.5 gives 3 - 1 - 1 = 1 and 0.2 + 1 - 0.5 = 0.7.
    return {larger.Whole - smaller.Whole - 1, larger.Fraction + FractionUnit - smaller.Fraction};
}

// At `scale` places, or fewer (rounded half to even) when the mantissa would not fit in 96 bits.
Decimal Compose(bool negative, const Parts& magnitude, int scale) {
    for (; scale >= 0; --scale) {
        // Tested by division first, so the multiplication below cannot overflow.
        if (magnitude.Whole > MaxMantissa / Pow10(scale)) {
            continue;
        }
        const unsigned __int128 mantissa =
            magnitude.Whole * Pow10(scale) + DropPlacesHalfEven(magnitude.Fraction, MaxScale - scale);
        // Rounding can still push the mantissa one past the limit: 7922816251426433759354395033.56
        // at one place would end in 336 where the maximum ends in 335, so the loop goes on to zero
        // places. Each try rounds the original magnitude, so rounding errors do not add up.
        if (mantissa <= MaxMantissa) {
            return Decimal{negative && mantissa != 0, mantissa, scale};
        }
    }
    ThrowOverflow();
}

// The right sign comes separately so that subtraction can pass it flipped. Unlike signs subtract
// the smaller magnitude from the larger and keep the larger one's sign: 1.50 - 2 gives -0.50, at
// the larger scale of the two.
Decimal AddSigned(const Decimal& left, bool rightNegative, const Decimal& right) {
    const int scale = std::max(left.Scale, right.Scale);
    const Parts a = Split(left);
    const Parts b = Split(right);
    if (left.Negative == rightNegative) {
        return Compose(left.Negative, AddMagnitudes(a, b), scale);
    }
    if (a >= b) {
        return Compose(left.Negative, SubtractMagnitudes(a, b), scale);
    }
    return Compose(rightNegative, SubtractMagnitudes(b, a), scale);
}

// Digits come out lowest first and are reversed at the end; the do-while makes zero yield "0"
// rather than empty text.
std::string Digits(unsigned __int128 value) {
    std::string digits;
    do {
        digits.push_back(static_cast<char>('0' + static_cast<int>(value % 10)));
        value /= 10;
    } while (value != 0);
    std::reverse(digits.begin(), digits.end());
    return digits;
}

} // namespace

// Digits before and after the point go into one mantissa, and those after it also raise the scale:
// "1,234.5" ends as mantissa 12345, scale 1.
Decimal Decimal::Parse(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    Decimal result;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        result.Negative = text.front() == '-';
        text.remove_prefix(1);
    }
    bool anyDigit = false;
    bool afterPoint = false;
    for (const char c : text) {
        if (c == '.' && !afterPoint) {
            afterPoint = true;
        } else if (c == ',' && !afterPoint && anyDigit) {
            continue;
        } else if (c >= '0' && c <= '9') {
            anyDigit = true;
            if (afterPoint && result.Scale == MaxScale) {
                continue; // places beyond the 28th are dropped
            }
            result.Mantissa = result.Mantissa * 10 + static_cast<unsigned>(c - '0');
            // Checked after each digit: a mantissa within 96 bits times ten still fits in 128, so
            // the excess is seen before anything can wrap.
            if (result.Mantissa > MaxMantissa) {
                ThrowOverflow();
            }
            result.Scale += afterPoint ? 1 : 0;
        } else {
            throw std::invalid_argument("The input string '" + std::string(text) + "' was not in a correct format.");
        }
    }
    if (!anyDigit) {
        throw std::invalid_argument("The input string '" + std::string(text) + "' was not in a correct format.");
    }
    // "-0.00" becomes an unsigned zero but keeps its scale of 2.
    result.Negative = result.Negative && result.Mantissa != 0;
    return result;
}

std::string Decimal::ToString() const {
    std::string digits = Digits(Mantissa);
    // Pads to at least Scale + 1 digits so that one stands before the point: mantissa 5 at scale 3
    // becomes "0005", then "0.005".
    digits.insert(0, std::max<size_t>(digits.size(), static_cast<size_t>(Scale) + 1) - digits.size(), '0');
    if (Scale > 0) {
        digits.insert(digits.end() - Scale, '.');
    }
    return Negative ? "-" + digits : digits;
}

Decimal Decimal::FromDouble(double value) {
    if (!std::isfinite(value)) {
        ThrowOverflow();
    }
    // "d.dddddddddddddde[+-]x": fifteen significant digits and the power of ten of the first.
    char text[32];
    std::snprintf(text, sizeof text, "%.14e", std::fabs(value));
    unsigned __int128 digits = 0;
    const char* c = text;
    for (; *c != 'e'; ++c) {
        if (*c != '.') {
            digits = digits * 10 + static_cast<unsigned>(*c - '0');
        }
    }
    // The digits are read as an integer, which moves the point 14 places: 0.1 gives
    // 100000000000000 and exponent -15, and stripping zeros leaves 1 and -1, so scale 1.
    int exponent = std::atoi(c + 1) - 14;
    // Must come before the stripping loop, which would never end on zero.
    if (digits == 0) {
        return {};
    }
    while (digits % 10 == 0) {
        digits /= 10;
        ++exponent;
    }
    Decimal result;
    result.Negative = std::signbit(value);
    if (exponent >= 0) {
        // 10^29 alone exceeds 96 bits, and testing the exponent first keeps Pow10 within its
        // range.
        if (exponent > 28 || digits > MaxMantissa / Pow10(exponent)) {
            ThrowOverflow();
        }
        result.Mantissa = digits * Pow10(exponent);
    } else if (-exponent > MaxScale) {
        // 1.5e-28 has digits 15 and exponent -29; dropping one place ties and rounds to 2 at scale
        // 28.
        result.Mantissa = DropPlacesHalfEven(digits, -exponent - MaxScale);
        result.Scale = MaxScale;
        // Rounding can create new trailing zeros, as when 95 becomes 10.
        while (result.Mantissa != 0 && result.Mantissa % 10 == 0) {
            result.Mantissa /= 10;
            --result.Scale;
        }
    } else {
        result.Mantissa = digits;
        result.Scale = -exponent;
    }
    if (result.Mantissa == 0) {
        return {};
    }
    return result;
}

// places must lie between 0 and 28, or a power of ten gets an exponent out of range.
std::string Decimal::ToFixed(int places) const {
    const Parts parts = Split(*this);
    const unsigned __int128 unit = Pow10(MaxScale - places);
    unsigned __int128 whole = parts.Whole;
    unsigned __int128 fraction = parts.Fraction / unit;
    if (parts.Fraction % unit * 2 >= unit) {
        ++fraction;
    }
    // Rounding filled the fraction, so it carries: 9.996 at two places reaches 100 hundredths and
    // becomes "10.00".
    if (fraction == Pow10(places)) {
        fraction = 0;
        ++whole;
    }
    std::string text = Digits(whole);
    if (places > 0) {
        const std::string fractionDigits = Digits(fraction);
        text += "." + std::string(static_cast<size_t>(places) - fractionDigits.size(), '0') + fractionDigits;
    }
    // The sign goes when all digits written are zero: -0.004 at two places is "0.00".
    return Negative && (whole != 0 || fraction != 0) ? "-" + text : text;
}

Decimal Decimal::Floor(int places) const {
    if (Scale <= places) {
        return *this;
    }
    const unsigned __int128 unit = Pow10(Scale - places);
    unsigned __int128 mantissa = Mantissa / unit;
    // Cutting digits moves a negative value up, so its magnitude grows by one step: -1.25 at one
    // place becomes -1.3, while 1.25 becomes 1.2.
    if (Negative && Mantissa % unit != 0) {
        ++mantissa;
    }
    return Decimal{Negative && mantissa != 0, mantissa, places};
}

Decimal operator+(const Decimal& left, const Decimal& right) { return AddSigned(left, right.Negative, right); }

Decimal operator-(const Decimal& left, const Decimal& right) {
    return AddSigned(left, !right.Negative && right.Mantissa != 0, right);
}

std::strong_ordering operator<=>(const Decimal& left, const Decimal& right) {
    // A zero counts as unsigned whatever its flag says, so it never sorts below another zero.
    const bool leftNegative = left.Negative && left.Mantissa != 0;
    const bool rightNegative = right.Negative && right.Mantissa != 0;
    if (leftNegative != rightNegative) {
        return leftNegative ? std::strong_ordering::less : std::strong_ordering::greater;
    }
    const std::strong_ordering magnitude = Split(left) <=> Split(right);
    // Among negatives the larger magnitude is the smaller number, so the order is reversed.
    return leftNegative ? 0 <=> magnitude : magnitude;
}

} // namespace Velmora
