#pragma once

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Lib {

// Reading a number into a type that cannot hold it fails with std::out_of_range instead of wrapping or, for a
// fraction read as an integer, being undefined: stored files and peers are outside input.
template <typename T, typename = void>
struct CheckedSerializer : nlohmann::adl_serializer<T> {};

template <typename T>
struct CheckedSerializer<T,
                         std::enable_if_t<(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) || std::is_enum_v<T>>>
    : nlohmann::adl_serializer<T> {
    template <typename BasicJson>
    static void from_json(BasicJson&& json, T& value) {
        using Number = std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;
        if (!Fits<Number>(json))
            throw std::out_of_range("The JSON number " + json.dump() + " does not fit the type read");
        nlohmann::adl_serializer<T>::from_json(std::forward<BasicJson>(json), value);
    }

private:
    template <typename Number, typename BasicJson>
    static bool Fits(const BasicJson& json) {
        if (json.is_number_float()) {
            const double number = json.template get_ref<const typename BasicJson::number_float_t&>();
            if constexpr (std::is_floating_point_v<Number>) {
                return !std::isfinite(number) || std::fabs(number) <= std::numeric_limits<Number>::max();
            } else {
                // The conversion truncates; min is a power of two (or 0) and max + 1 is one, both exact doubles.
                const double whole = std::trunc(number);
                return whole >= static_cast<double>(std::numeric_limits<Number>::min()) &&
                       whole < std::ldexp(1.0, std::numeric_limits<Number>::digits);
            }
        }
        if constexpr (std::is_integral_v<Number>) {
            if (json.is_number_unsigned())
                return std::in_range<Number>(json.template get_ref<const typename BasicJson::number_unsigned_t&>());
            if (json.is_number_integer())
                return std::in_range<Number>(json.template get_ref<const typename BasicJson::number_integer_t&>());
        }
        return true; // other kinds convert as the library converts them, or fail with its type error
    }
};

// Objects keep their members in the order written or declared: stored files and peers see that order.
using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t, std::uint64_t,
                                  double, std::allocator, CheckedSerializer>;

// Deeper text is refused as malformed: copying, comparing and writing a value recurse once per level, so a
// file of nested brackets would otherwise overflow the stack.
constexpr int MaxJsonDepth = 128;

// The member called name: the exact spelling first, else the first member equal to it ignoring ASCII case
// (records written by other versions differ in case). nullptr when absent or when json is not an object.
const Json* FindMember(const Json& object, std::string_view name);
// Every parse of text from a file or the network goes through one of these two. Malformed text, or text
// nested deeper than MaxJsonDepth, throws Json::parse_error from ParseJsonOrThrow and gives nullopt here.
std::optional<Json> ParseJson(std::string_view text);
Json ParseJsonOrThrow(std::string_view text);
// No white space; non-ASCII text kept as UTF-8; invalid UTF-8 replaced rather than thrown on.
std::string DumpCompact(const Json& json);
// Two-space indentation.
std::string DumpIndented(const Json& json);

// Members of object that are not among the known names (matched as FindMember matches), in their order:
// a record keeps them to write them back after its own members.
Json UnknownMembers(const Json& object, std::initializer_list<std::string_view> knownNames);

} // namespace Lib
