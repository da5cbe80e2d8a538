#pragma once

#include <string>
#include <vector>

#include "RecordingAnalytics.h"
#include "records/DebugInfo.h"

// Sends the database's reports to the platform's analytics as "debug_info" events, as the game's analytics layer
// does once it is created, for the life of a test.
class DebugInfoToAnalytics {
public:
    DebugInfoToAnalytics() {
        Solitaire::Persistence::SetDebugInfoReporter([](std::string_view parameter, std::string_view value) {
            Velmora::SDKCore::Analytics().LogEvent(
                "debug_info", Velmora::StringPayload{{std::string(parameter), std::string(value)}});
        });
    }
    ~DebugInfoToAnalytics() { Solitaire::Persistence::SetDebugInfoReporter(nullptr); }
    DebugInfoToAnalytics(const DebugInfoToAnalytics&) = delete;
    DebugInfoToAnalytics& operator=(const DebugInfoToAnalytics&) = delete;
};

// The values of the "debug_info" events that carry parameter, in the order they were sent.
inline std::vector<std::string> DebugInfoValues(const RecordingAnalytics& analytics, const std::string& parameter) {
    std::vector<std::string> values;
    for (const Velmora::Event& e : analytics.Events()) {
        if (e.Name != "debug_info" || !e.PayloadString)
            continue;
        if (const auto found = e.PayloadString->find(parameter); found != e.PayloadString->end())
            values.push_back(found->second);
    }
    return values;
}
