#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/base/Payload.h"

namespace Velmora {

// Texts that may be null, as the trackers and the event log tell null apart from empty.
using OptionalText = std::optional<std::string>;

// One analytics event, copied on every hand-over; the payload maps are shared, never copied, and callers do
// not change a map after handing it over.
struct Event {
    std::string Name;
    OptionalText GameType;
    OptionalText ScreenName;
    OptionalText ArgumentType;
    OptionalText ArgumentValue;
    OptionalText Subgame;
    std::shared_ptr<const ObjectPayload> PayloadObject;
    std::shared_ptr<const StringPayload> PayloadString;

    const std::shared_ptr<const ObjectPayload>& Payload() const { return PayloadObject; }
    void SetPayload(std::shared_ptr<const ObjectPayload> payload) { PayloadObject = std::move(payload); }
};

} // namespace Velmora
