#include "lib/Json.h"

#include <algorithm>

namespace Lib {
namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

} // namespace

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

std::optional<Json> ParseJson(std::string_view text) {
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded())
        return std::nullopt;
    return json;
}

std::string DumpCompact(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string DumpIndented(const Json& json) { return json.dump(2, ' ', false, Json::error_handler_t::replace); }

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
