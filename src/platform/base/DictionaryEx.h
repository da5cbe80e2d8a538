#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/base/Payload.h"

namespace Velmora {

class DictionaryEx {
public:
    DictionaryEx() = delete;

    // The same entries with their values as JSON values, as an event's object payload; none for none.
    // Map is any map of text keys (an event's ordered StringPayload among them).
    template <class Map>
    static std::shared_ptr<const ObjectPayload> ToObjDictionary(const Map* dictionary) {
        if (!dictionary) {
            return nullptr;
        }
        auto result = std::make_shared<ObjectPayload>();
        for (const auto& [key, value] : *dictionary) {
            result->emplace(key, Lib::Json(value));
        }
        return result;
    }
};

} // namespace Velmora
