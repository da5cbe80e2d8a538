/*
 * Puts each value to be saved in an object with its save time, and reads such an object back from
 * the key's file. A refused key, a file that does not open and content that is no object all give
 * no result.
 */
#include "platform/storage/SimpleStorage.h"

#include <fstream>
#include <sstream>

#include "lib/TextForms.h"

namespace Velmora {

namespace {

// ISO 8601 as the JSON writer puts a UTC time: fractional digits only as far as they are not zero.
std::string IsoDate(Engine::Clock::UtcTime utc) {
    std::string text = Lib::FormatRoundTripDate(utc); // "...ss.fffffffZ"
    text.pop_back();
    // The search stops at the point at the latest, so zeros of the seconds stay: "10.1200000"
    // becomes "10.12", and "10.0000000" becomes "10.", which then loses its point.
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') {
        text.pop_back();
    }
    return text + "Z";
}

} // namespace

SimpleStorage& SimpleStorage::Instance() {
    static SimpleStorage instance;
    return instance;
}

Lib::Json SimpleStorage::Wrap(Lib::Json value) {
    Lib::Json wrapper = Lib::Json::object();
    wrapper["value"] = std::move(value);
    wrapper["savedAt"] = IsoDate(Engine::Clock::UtcNow());
    return wrapper;
}

std::optional<Lib::Json> SimpleStorage::ReadWrapper(std::string_view key) const {
    const auto path = files.FilePathForKey(key);
    if (path.empty()) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream content;
    content << in.rdbuf();
    std::optional<Lib::Json> wrapper = Lib::ParseJson(content.str());
    if (!wrapper || !wrapper->is_object()) {
        return std::nullopt;
    }
    return wrapper;
}

} // namespace Velmora
