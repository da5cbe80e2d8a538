#include "platform/storage/Decimal.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace Velmora {

namespace {

constexpr unsigned __int128 MaxMantissa = (static_cast<unsigned __int128>(1) << 96) - 1;
constexpr int MaxScale = 28;

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

} // namespace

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
            if (result.Mantissa > MaxMantissa) {
                throw std::overflow_error("Value was either too large or too small for a Decimal.");
            }
            result.Scale += afterPoint ? 1 : 0;
        } else {
            throw std::invalid_argument("The input string '" + std::string(text) + "' was not in a correct format.");
        }
    }
    if (!anyDigit) {
        throw std::invalid_argument("The input string '" + std::string(text) + "' was not in a correct format.");
    }
    result.Negative = result.Negative && result.Mantissa != 0;
    return result;
}

std::string Decimal::ToString() const {
    std::string digits;
    for (unsigned __int128 rest = Mantissa; rest != 0; rest /= 10) {
        digits.push_back(static_cast<char>('0' + static_cast<int>(rest % 10)));
    }
    digits.resize(std::max<size_t>(digits.size(), static_cast<size_t>(Scale) + 1), '0');
    std::reverse(digits.begin(), digits.end());
    if (Scale > 0) {
        digits.insert(digits.end() - Scale, '.');
    }
    return Negative ? "-" + digits : digits;
}

} // namespace Velmora
