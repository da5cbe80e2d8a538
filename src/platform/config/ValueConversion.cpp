/*
 * Turns one JSON value into an integer, a float or a boolean by switching on its stored type. Both
 * integer widths share one template, which rounds JSON floats and range-checks JSON integers.
 * Texts go through a strict parser, except for booleans, which accept two words only. No state is
 * kept and nothing is logged: a value that does not fit comes back as nullopt, which leaves the
 * fallback to the caller.
 */
#include "platform/config/ValueConversion.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace Velmora {

namespace {

std::string_view Trim(std::string_view text) {
    constexpr std::string_view space = " \t\n\v\f\r";
    const size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// Whole text, optional sign, surrounding white space; the C locale, so a decimal point is always ".".
template <typename T>
std::optional<T> Parse(std::string_view text) {
    text = Trim(text);
    // from_chars accepts a leading minus but no plus, so the plus is dropped here. "+-5" keeps its
    // plus and therefore fails instead of being read as -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    T result{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
    // The end check refuses trailing characters. For an integer T the text "1.5" stops at the
    // point and fails, although the JSON number 1.5 rounds to 2.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return result;
}

// Only text is lowered, so word must already be in lower case.
bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
    if (text.size() != word.size())
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        // tolower is undefined for negative values, which a plain char can hold for non-ASCII
        // bytes; hence the cast.
        if (std::tolower(static_cast<unsigned char>(text[i])) != word[i])
            return false;
    }
    return true;
}

// Rounds half to even (the default floating-point rounding mode) and refuses values outside T.
template <typename T>
std::optional<T> RoundToInteger(double value) {
    // The bounds are those of the rounded result. For int32_t, 2147483647.4 passes and becomes
    // 2147483647, while 2147483647.5 would round to 2147483648 and is refused. For int64_t the
    // halves vanish in double precision, leaving -2^63 as allowed and 2^63 as refused.
    const double lowest = static_cast<double>(std::numeric_limits<T>::min()) - 0.5;
    const double limit = static_cast<double>(std::numeric_limits<T>::max()) + 0.5;
    // Written as a negated range test so that NaN, which fails every comparison, is refused before
    // the cast.
    if (!(value >= lowest && value < limit))
        return std::nullopt;
    return static_cast<T>(std::nearbyint(value));
}

template <typename T>
std::optional<T> ToInteger(const Lib::Json& value) {
    switch (value.type()) {
    case Lib::Json::value_t::null: return T{0};
    case Lib::Json::value_t::boolean: return T{value.get<bool>() ? 1 : 0};
    case Lib::Json::value_t::number_integer: {
        const int64_t number = value.get<int64_t>();
        if (number < std::numeric_limits<T>::min() || number > std::numeric_limits<T>::max())
            return std::nullopt;
        return static_cast<T>(number);
    }
    case Lib::Json::value_t::number_unsigned: {
        const uint64_t number = value.get<uint64_t>();
        // Compared as unsigned: casting to a signed type first could turn a huge value negative
        // and let it pass.
        if (number > static_cast<uint64_t>(std::numeric_limits<T>::max()))
            return std::nullopt;
        return static_cast<T>(number);
    }
    case Lib::Json::value_t::number_float: return RoundToInteger<T>(value.get<double>());
    case Lib::Json::value_t::string: return Parse<T>(value.get_ref<const std::string&>());
    default: return std::nullopt;
    }
}

} // namespace

std::optional<int32_t> ToInt32(const Lib::Json& value) { return ToInteger<int32_t>(value); }

std::optional<int64_t> ToInt64(const Lib::Json& value) { return ToInteger<int64_t>(value); }

std::optional<float> ToSingle(const Lib::Json& value) {
    switch (value.type()) {
    case Lib::Json::value_t::null: return 0.0f;
    case Lib::Json::value_t::boolean: return value.get<bool>() ? 1.0f : 0.0f;
    // Large integers lose precision instead of failing: 16777217 becomes 16777216.
    case Lib::Json::value_t::number_integer: return static_cast<float>(value.get<int64_t>());
    case Lib::Json::value_t::number_unsigned: return static_cast<float>(value.get<uint64_t>());
    case Lib::Json::value_t::number_float: {
        // Beyond the float range the cast is undefined; the conversion refuses it as it does for integers.
        const double number = value.get<double>();
        // Infinity is refused here too, while NaN compares false and is passed on as a float NaN.
        if (std::fabs(number) > std::numeric_limits<float>::max())
            return std::nullopt;
        return static_cast<float>(number);
    }
    case Lib::Json::value_t::string: return Parse<float>(value.get_ref<const std::string&>());
    default: return std::nullopt;
    }
}

std::optional<bool> ToBoolean(const Lib::Json& value) {
    switch (value.type()) {
    case Lib::Json::value_t::null: return false;
    case Lib::Json::value_t::boolean: return value.get<bool>();
    case Lib::Json::value_t::number_integer: return value.get<int64_t>() != 0;
    case Lib::Json::value_t::number_unsigned: return value.get<uint64_t>() != 0;
    case Lib::Json::value_t::number_float: return value.get<double>() != 0.0;
    case Lib::Json::value_t::string: {
        const std::string_view text = Trim(value.get_ref<const std::string&>());
        // Numbers in text form are not accepted: " TRUE " gives true, but the text "1" fails
        // although the number 1 is true.
        if (EqualsIgnoringCase(text, "true"))
            return true;
        if (EqualsIgnoringCase(text, "false"))
            return false;
        return std::nullopt;
    }
    default: return std::nullopt;
    }
}

} // namespace Velmora
