/*
 * Builds the screen and game events and passes them to the facade's LogEvent. The screen overloads
 * all end in LogScreenShown(Event), the one place that records LastShownScreenName, which the
 * session events later report as their screen. The game events carry a screen name too but leave
 * that record alone.
 */
#include <string>

#include "platform/analytics/AnalyticEvents.h"
#include "platform/analytics/Analytics.h"

namespace Velmora {

namespace {

// Only the string slot is filled here, and only the object slot in the overload below. The map is
// const and held by shared pointer, so copies of the event can share it.
Event WithPayload(Event e, StringPayload payload) {
    e.PayloadString = std::make_shared<const StringPayload>(std::move(payload));
    return e;
}

Event WithPayload(Event e, ObjectPayload payload) {
    e.PayloadObject = std::make_shared<const ObjectPayload>(std::move(payload));
    return e;
}

} // namespace

Event Analytics::ScreenShownEvent(const OptionalText& screenName, const OptionalText& argumentType,
                                  const OptionalText& argumentValue) const {
    Event e = MakeEvent(AnalyticEvents::ScreenShown, argumentType, argumentValue);
    e.ScreenName = screenName;
    return e;
}

void Analytics::LogScreenShown(Event e) {
    e.Name = AnalyticEvents::ScreenShown;
    // An event without a screen name leaves the previous one in place. The name is recorded before
    // the event goes out, so it stays changed even if a tracker throws.
    if (e.ScreenName)
        LastShownScreenName = *e.ScreenName;
    LogEvent(e);
}

void Analytics::LogScreenShown(const OptionalText& screenName, const OptionalText& argumentType,
                               const OptionalText& argumentValue) {
    LogScreenShown(ScreenShownEvent(screenName, argumentType, argumentValue));
}

void Analytics::LogScreenShown(const OptionalText& screenName, const OptionalText& argumentType,
                               const OptionalText& argumentValue, StringPayload payload) {
    LogScreenShown(WithPayload(ScreenShownEvent(screenName, argumentType, argumentValue), std::move(payload)));
}

void Analytics::LogScreenShown(const OptionalText& screenName, const OptionalText& argumentType,
                               const OptionalText& argumentValue, ObjectPayload payload) {
    LogScreenShown(WithPayload(ScreenShownEvent(screenName, argumentType, argumentValue), std::move(payload)));
}

void Analytics::LogGameStart(GameStartType gameStartType, const OptionalText& screenName,
                             std::optional<StringPayload> payload) {
    Event e = MakeEvent(AnalyticEvents::GameStart, "game_start_type", std::string(ToAnalyticsString(gameStartType)));
    e.ScreenName = screenName;
    // The event is moved from only when there is a payload. A payload that is present but empty
    // still attaches an empty map, unlike std::nullopt.
    LogEvent(payload ? WithPayload(std::move(e), std::move(*payload)) : e);
}

void Analytics::LogGameEnd(GameEndReason reason, const OptionalText& screenName, std::optional<StringPayload> payload) {
    Event e = MakeEvent(AnalyticEvents::GameEnded, "reason", std::string(ToAnalyticsString(reason)));
    e.ScreenName = screenName;
    LogEvent(payload ? WithPayload(std::move(e), std::move(*payload)) : e);
}

} // namespace Velmora
