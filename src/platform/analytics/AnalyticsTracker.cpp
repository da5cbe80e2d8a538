/*
 * Renames a copy of the event for delivery, so the caller's event stays unchanged for other
 * trackers.
 */
#include "platform/analytics/AnalyticsTracker.h"

namespace Velmora {

void AnalyticsTracker::LogEvent(const Event& e, std::optional<Engine::Clock::UtcTime> customTimestamp) {
    Event adapted = e;
    adapted.Name = AdaptEventName(e.Name);
    LogEventImplementation(adapted, customTimestamp);
}

} // namespace Velmora
