/*
 * Wraps the JSON library with a nesting limit, lookups that tolerate differences in letter case,
 * and output that doesn't fail on bad UTF-8. ParseJson builds on ParseJsonOrThrow and turns its
 * parse errors into nullopt. FindMember and UnknownMembers share one comparison, so a member that
 * the first finds under a known name is not reported as unknown by the second.
 */
#include "lib/Json.h"

#include <algorithm>

namespace Lib {
namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // Sizes are compared first, as std::equal would otherwise read past a shorter b. Only ASCII
    // letters are folded.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

} // namespace

// An exact match wins over one that differs in case. The pointer leads into object and holds only
// while that lives unchanged; a member whose value is null still gives a non-null pointer.
const Json* FindMember(const Json& object, std::string_view name) {
    if (!object.is_object())
        return nullptr;
    if (const auto exact = object.find(std::string(name)); exact != object.end())
        return &*exact;
    for (const auto& [key, value] : object.items())
        if (EqualsIgnoringCase(key, name))
            return &value;
    return nullptr;
}

Json ParseJsonOrThrow(std::string_view text) {
    // The parser itself keeps its nesting on the heap; the bound protects what is done with the value later.
    const Json::parser_callback_t bound = [](int depth, Json::parse_event_t event, Json&) {
        const bool opens = event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
        // The outermost container has depth 0, so with a limit of 3 the fourth nested opening
        // throws. Using parse_error lets ParseJson treat it like malformed text.
        if (opens && depth >= MaxJsonDepth)
            throw Json::parse_error::create(101, 0, "nested deeper than " + std::to_string(MaxJsonDepth) + " levels",
                                            nullptr);
        return true;
    };
    return Json::parse(text, bound);
}

std::optional<Json> ParseJson(std::string_view text) {
    try {
        return ParseJsonOrThrow(text);
    } catch (const Json::parse_error&) {
        return std::nullopt;
    }
}

// Invalid UTF-8 is replaced with U+FFFD; the library's default would throw.
std::string DumpCompact(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string DumpIndented(const Json& json) { return json.dump(2, ' ', false, Json::error_handler_t::replace); }

// With "id" known, {"Id":1,"x":2} gives {"x":2}. The values are copies, and a non-object gives an
// empty object.
Json UnknownMembers(const Json& object, std::initializer_list<std::string_view> knownNames) {
    Json unknown = Json::object();
    if (!object.is_object())
        return unknown;
    for (const auto& [key, value] : object.items()) {
        const bool known = std::any_of(knownNames.begin(), knownNames.end(),
                                       [&](std::string_view name) { return EqualsIgnoringCase(key, name); });
        if (!known)
            unknown[key] = value;
    }
    return unknown;
}

} // namespace Lib
