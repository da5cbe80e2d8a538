#pragma once

#include <string>
#include <vector>

#include "RecordingAnalytics.h"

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
