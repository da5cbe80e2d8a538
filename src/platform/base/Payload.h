#pragma once

#include <string>

#include "lib/Json.h"

namespace Velmora {

// Payloads keep the order in which their entries were added: the event log writes them in that order.
using StringPayload = nlohmann::ordered_map<std::string, std::string>;
// Values may be numbers, booleans, texts, lists or maps.
using ObjectPayload = nlohmann::ordered_map<std::string, Lib::Json>;

} // namespace Velmora
