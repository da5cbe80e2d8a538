/*
 * Sends each event and user property to a list of trackers. Init fills that list; until then a
 * logged event reaches no one. The LogEvent overloads that take a name build an Event with
 * MakeEvent, add what their own arguments bring and end in the overload that takes an Event, which
 * alone talks to the trackers. The game type and subgame are read from this object at the moment
 * of logging, so they must be set before the call.
 */
#include "platform/analytics/Analytics.h"

#include <typeinfo>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "platform/analytics/AnalyticsSessionHelper.h"
#include "platform/analytics/FirebaseAnalyticsTracker.h"
#include "platform/base/Logger.h"
#include "platform/base/TypeName.h"

namespace Velmora {

namespace {

// The payload is moved into shared, constant storage, so copies of an Event share one payload and
// cannot change it through this pointer.
template <typename Payload>
std::shared_ptr<const Payload> Share(Payload payload) {
    return std::make_shared<const Payload>(std::move(payload));
}

} // namespace

// One tracker that fails does not stop the others: it is logged and left out of the list. Only
// exceptions derived from std::exception are handled so. Each call appends a fresh set, so a
// second call would make events go out twice.
void Analytics::Init() {
    for (auto& tracker : SetupTrackerList()) {
        try {
            tracker->Init();
            // The tracker is handed over only after its Init succeeded; when Init throws, it is
            // still here for the handler to name.
            trackers.push_back(std::move(tracker));
        } catch (const std::exception& error) {
            Logger::LogError("[VMRSDK][Analytics] Exception during " + TypeName(typeid(*tracker)) + " initialization");
            Engine::Log::Exception(error);
        }
    }
}

void Analytics::Init(Engine::GameObject& hostObject, std::function<MemoryInfo()> memoryInfo) {
    // The trackers come first, so that anything the session check logs through this object finds
    // them in place.
    Init();
    hostObject.AddComponent<AnalyticsSessionHelper>(*this, std::move(memoryInfo)).CheckForSessionRestart(true);
}

// Only builds the trackers; Init starts them. Their order here is the order in which they receive
// events.
std::vector<std::unique_ptr<AnalyticsTracker>> Analytics::SetupTrackerList() {
    std::vector<std::unique_ptr<AnalyticsTracker>> list;
    list.push_back(std::make_unique<VelmoraAnalyticsTracker>(Services.EventLog));
    list.push_back(std::make_unique<FirebaseAnalyticsTracker>(Services.Firebase));
    list.push_back(std::make_unique<AppsFlyerAnalyticsTracker>(Services.AppsFlyer, Services.RemoteSettings));
    return list;
}

// ScreenName is left at its default; the overloads that take a screen set it themselves.
Event Analytics::MakeEvent(const std::string& eventName, const OptionalText& argumentType,
                           const OptionalText& argumentValue) const {
    Event e;
    e.Name = eventName;
    e.GameType = GameType;
    e.ArgumentType = argumentType;
    e.ArgumentValue = argumentValue;
    e.Subgame = Subgame;
    return e;
}

// Neither argument is given here, so both stay empty in the event.
void Analytics::LogEvent(const std::string& eventName, Timestamp customTimestamp) {
    LogEvent(MakeEvent(eventName, std::nullopt, std::nullopt), customTimestamp);
}

void Analytics::LogEvent(const std::string& eventName, StringPayload payload, Timestamp customTimestamp) {
    Event e = MakeEvent(eventName, std::nullopt, std::nullopt);
    e.PayloadString = Share(std::move(payload));
    LogEvent(e, customTimestamp);
}

void Analytics::LogEvent(const std::string& eventName, ObjectPayload payload, Timestamp customTimestamp) {
    Event e = MakeEvent(eventName, std::nullopt, std::nullopt);
    e.PayloadObject = Share(std::move(payload));
    LogEvent(e, customTimestamp);
}

// The three overloads with arguments but no game type take no timestamp and leave it to the
// default of the Event overload.
void Analytics::LogEvent(const std::string& eventName, const OptionalText& argumentType,
                         const OptionalText& argumentValue) {
    LogEvent(MakeEvent(eventName, argumentType, argumentValue));
}

void Analytics::LogEvent(const std::string& eventName, const OptionalText& argumentType,
                         const OptionalText& argumentValue, StringPayload payload) {
    Event e = MakeEvent(eventName, argumentType, argumentValue);
    e.PayloadString = Share(std::move(payload));
    LogEvent(e);
}

void Analytics::LogEvent(const std::string& eventName, const OptionalText& argumentType,
                         const OptionalText& argumentValue, ObjectPayload payload) {
    Event e = MakeEvent(eventName, argumentType, argumentValue);
    e.PayloadObject = Share(std::move(payload));
    LogEvent(e);
}

// The given game type replaces the one from MakeEvent even when it is empty: passing std::nullopt
// logs the event without a game type and does not fall back to the current one.
void Analytics::LogEvent(const std::string& eventName, const OptionalText& argumentType,
                         const OptionalText& argumentValue, const OptionalText& gameType,
                         const OptionalText& screenName, Timestamp customTimestamp) {
    Event e = MakeEvent(eventName, argumentType, argumentValue);
    e.GameType = gameType;
    e.ScreenName = screenName;
    LogEvent(e, customTimestamp);
}

void Analytics::LogEvent(const std::string& eventName, const OptionalText& argumentType,
                         const OptionalText& argumentValue, const OptionalText& gameType,
                         const OptionalText& screenName, StringPayload payload, Timestamp customTimestamp) {
    Event e = MakeEvent(eventName, argumentType, argumentValue);
    e.GameType = gameType;
    e.ScreenName = screenName;
    e.PayloadString = Share(std::move(payload));
    LogEvent(e, customTimestamp);
}

void Analytics::LogEvent(const std::string& eventName, const OptionalText& argumentType,
                         const OptionalText& argumentValue, const OptionalText& gameType,
                         const OptionalText& screenName, ObjectPayload payload, Timestamp customTimestamp) {
    Event e = MakeEvent(eventName, argumentType, argumentValue);
    e.GameType = gameType;
    e.ScreenName = screenName;
    e.PayloadObject = Share(std::move(payload));
    LogEvent(e, customTimestamp);
}

// All trackers get the same event and timestamp, one after another on the calling thread. Nothing
// is caught here, unlike in Init, so a tracker's exception goes on to the caller.
void Analytics::LogEvent(const Event& e, Timestamp customTimestamp) {
    // Each tracker adapts the caller's name, never a previous tracker's.
    for (const auto& tracker : trackers) {
        tracker->LogEvent(e, customTimestamp);
    }
}

// The value is passed on and not kept, so a tracker added later does not learn of it. An empty
// value is passed on as it is.
void Analytics::SetUserProperty(const std::string& key, const OptionalText& value) {
    for (const auto& tracker : trackers) {
        tracker->SetUserProperty(key, value);
    }
}

} // namespace Velmora
