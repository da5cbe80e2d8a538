#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace Lib {

// Objects keep their members in the order written or declared: stored files and peers see that order.
using Json = nlohmann::ordered_json;

// The member called name: the exact spelling first, else the first member equal to it ignoring ASCII case
// (records written by other versions differ in case). nullptr when absent or when json is not an object.
const Json* FindMember(const Json& object, std::string_view name);
// nullopt instead of an exception on malformed text.
std::optional<Json> ParseJson(std::string_view text);
// No white space; non-ASCII text kept as UTF-8; invalid UTF-8 replaced rather than thrown on.
std::string DumpCompact(const Json& json);
// Two-space indentation.
std::string DumpIndented(const Json& json);

// Members of object that are not among the known names (matched as FindMember matches), in their order:
// a record keeps them to write them back after its own members.
Json UnknownMembers(const Json& object, std::initializer_list<std::string_view> knownNames);

} // namespace Lib
