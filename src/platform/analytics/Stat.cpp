/*
 * Converts an event record to its JSON text and back. Writing checks the payload first, then
 * builds the text once and keeps it for later calls; reading fills the members and keeps the text
 * it was given, so a stored record is passed on without being written anew.
 */
#include "platform/analytics/Stat.h"

#include <utility>

namespace Velmora {

namespace {

Lib::Json TextOrNull(const OptionalText& text) { return text ? Lib::Json(*text) : Lib::Json(nullptr); }

// A missing member throws through at(), while a null one gives no text; an empty string stays an
// empty string.
OptionalText TextMember(const Lib::Json& object, const char* name) {
    const Lib::Json& value = object.at(name);
    return value.is_null() ? OptionalText() : OptionalText(value.get<std::string>());
}

// Containers count one level each; false as soon as the value goes deeper than levels or holds a value
// without JSON text. Stops descending at the limit, so a deep value costs no deep recursion.
bool WritableWithin(const Lib::Json& value, int levels) {
    if (value.is_discarded())
        return false;
    if (!value.is_structured())
        return true;
    // Checked before looking at the children, so even an empty container needs a level: with one
    // level left, {"a":1} passes and {"a":{}} does not.
    if (levels == 0)
        return false;
    for (const auto& child : value)
        if (!WritableWithin(child, levels - 1))
            return false;
    return true;
}

} // namespace

const std::string& Stat::Json() const {
    if (json)
        return *json;
    // The record itself is the outermost level the reader counts.
    if (Payload && !WritableWithin(*Payload, Lib::MaxJsonDepth - 1))
        throw UnwritableStatError("The payload of \"" + Name.value_or("") + "\" cannot be written as JSON");
    const Lib::Json record = {
        {"id", Id},
        {"name", TextOrNull(Name)},
        {"game_type", TextOrNull(GameType)},
        {"screen_name", TextOrNull(ScreenName)},
        {"argument_type", TextOrNull(ArgumentType)},
        {"argument_value", TextOrNull(ArgumentValue)},
        {"subgame", TextOrNull(Subgame)},
        {"payload", Payload ? *Payload : Lib::Json(nullptr)},
        {"created_at", TextOrNull(CreatedAt)},
        {"app_version", TextOrNull(AppVersion)},
        {"offline", Offline},
        {"session_id", SessionNumber},
    };
    // From here on the kept text answers each call, so a member changed later would not show in
    // it.
    json = Lib::DumpCompact(record);
    return *json;
}

Stat Stat::FromJson(std::string text) {
    const Lib::Json record = Lib::ParseJsonOrThrow(text);
    Stat stat;
    stat.Id = record.at("id").get<int32_t>();
    stat.Name = TextMember(record, "name");
    stat.GameType = TextMember(record, "game_type");
    stat.ScreenName = TextMember(record, "screen_name");
    stat.ArgumentType = TextMember(record, "argument_type");
    stat.ArgumentValue = TextMember(record, "argument_value");
    stat.Subgame = TextMember(record, "subgame");
    if (const Lib::Json& payload = record.at("payload"); !payload.is_null()) {
        if (!payload.is_object())
            throw std::invalid_argument("A stored event's payload is not an object");
        stat.Payload = payload;
    }
    stat.CreatedAt = TextMember(record, "created_at");
    stat.AppVersion = TextMember(record, "app_version");
    stat.Offline = record.at("offline").get<bool>();
    stat.SessionNumber = record.at("session_id").get<int32_t>();
    // Moved last, after parsing and all member checks, so a text that fails any of them never
    // yields a record.
    stat.json = std::move(text);
    return stat;
}

} // namespace Velmora
