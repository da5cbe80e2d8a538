/*
 * Filters events through an allow-list read once at Init and sends the matching names to the
 * attribution manager. The base class has already passed each name through AdaptEventName, so the
 * list is matched against adapted names.
 */
#include "platform/analytics/AppsFlyerAnalyticsTracker.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace Velmora {

namespace {

// Nothing is trimmed and empty parts are kept: "a, b," gives "a", " b" and "".
std::vector<std::string> SplitAtCommas(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t comma = text.find(','); comma != std::string::npos; comma = text.find(',', start)) {
        parts.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

std::optional<std::vector<std::string>> ReadAllowList(const AppsFlyerAnalyticsTracker::RemoteSettings& remote) {
    if (remote.TextArray) {
        // An array that is present but empty still wins over the text setting, and then nothing is
        // forwarded.
        if (auto list = remote.TextArray("appsflyer_event_allowlist"))
            return list;
    }
    if (remote.Text) {
        const std::optional<std::string> text = remote.Text("appsflyer_event_whitelist");
        if (text && !text->empty())
            return SplitAtCommas(*text);
    }
    return std::nullopt;
}

std::string ToLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

void AppsFlyerAnalyticsTracker::Init() {
    if (!manager)
        throw std::logic_error("No attribution manager was handed in");
    manager().Init();
    if (auto list = ReadAllowList(remoteSettings))
        eventWhitelist = {list->begin(), list->end()};
}

std::string AppsFlyerAnalyticsTracker::AdaptEventName(const std::string& eventName) {
    const size_t first = eventName.find_first_not_of("_ ");
    if (first == std::string::npos)
        return {};
    // "_Level Up's " is trimmed to "Level Up's", then becomes "Level_Up's" and finally
    // "Level_Ups".
    std::string name = eventName.substr(first, eventName.find_last_not_of("_ ") - first + 1);
    std::replace(name.begin(), name.end(), ' ', '_');
    std::erase(name, '\'');
    return name;
}

void AppsFlyerAnalyticsTracker::LogEventImplementation(const Event& e, std::optional<Engine::Clock::UtcTime>) {
    if (eventWhitelist.contains(ToLower(e.Name)))
        manager().SendEvent(e.Name, {});
}

} // namespace Velmora
