#pragma once

#include <optional>

#include "engine/Clock.h"
#include "platform/analytics/Event.h"

namespace Velmora {

class IAnalyticsTracker {
public:
    virtual ~IAnalyticsTracker() = default;
    // customTimestamp: when the event is to be recorded as having happened (UTC); none means now.
    virtual void LogEvent(const Event& e, std::optional<Engine::Clock::UtcTime> customTimestamp = std::nullopt) = 0;
};

} // namespace Velmora
