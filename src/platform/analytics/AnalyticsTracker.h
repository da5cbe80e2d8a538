#pragma once

#include <optional>
#include <string>

#include "platform/analytics/IAnalyticsTracker.h"

namespace Velmora {

// Base of every analytics tracker: adapts the event's name to the tracker's service, then delivers it.
class AnalyticsTracker : public IAnalyticsTracker {
public:
    void LogEvent(const Event& e, std::optional<Engine::Clock::UtcTime> customTimestamp = std::nullopt) final;
    virtual void Init() {}

protected:
    virtual std::string AdaptEventName(const std::string& eventName) { return eventName; }
    virtual void LogEventImplementation(const Event& e, std::optional<Engine::Clock::UtcTime> customTimestamp) = 0;

public:
    virtual void SetUserProperty(const std::string& /*key*/, const OptionalText& /*value*/) {}
};

} // namespace Velmora
