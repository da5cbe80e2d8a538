#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "lib/Json.h"
#include "platform/analytics/Event.h"

namespace Velmora {

// A payload the server could not read back: nested deeper than the JSON reader accepts, or holding a value
// that has no JSON text.
class UnwritableStatError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// One event as the event log stores and uploads it. Its JSON text has these members in this order, null
// members written as null.
struct Stat {
    int32_t Id = 0; // 0 for the log's own warnings
    OptionalText Name;
    OptionalText GameType;
    OptionalText ScreenName;
    OptionalText ArgumentType;
    OptionalText ArgumentValue;
    OptionalText Subgame;
    std::optional<Lib::Json> Payload; // an object
    OptionalText CreatedAt;
    OptionalText AppVersion;
    bool Offline = false;
    int32_t SessionNumber = 0;

    // Not in the JSON text.
    uint8_t Type = 0; // kept by the oldest file records only
    bool WarningEvent = false;

    // Compact JSON, computed on the first read and kept: members are not changed after it. Throws
    // UnwritableStatError for a payload the server could not read back.
    const std::string& Json() const;
    // A record whose members come from the text, which is kept as its JSON text. Throws for text that is not
    // such an object.
    static Stat FromJson(std::string text);

private:
    mutable std::optional<std::string> json;
};

} // namespace Velmora
