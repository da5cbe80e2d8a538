/*
 * Captures analytics events in memory so that a test can inspect them. The constructor initialises
 * a facade and hands it to the SDK core; the facade supplies a tracker that appends each event to
 * a list and then calls the listener, if one is set. The recorder, facade and tracker share the
 * list and the listener through shared pointers, so both stay valid for whichever of them lives
 * longest.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/analytics/Analytics.h"
#include "platform/core/SDKCore.h"

// Installs an analytics facade whose one tracker keeps every event it receives.
class RecordingAnalytics {
public:
    RecordingAnalytics() {
        auto analytics = std::make_unique<Facade>(events, listener);
        analytics->Init();
        Velmora::SDKCore::SetAnalytics(std::move(analytics));
    }
    ~RecordingAnalytics() { Velmora::SDKCore::UnitTestCleanup(); }

    // A live view, not a copy: later events and Clear() change it and can invalidate references to
    // its elements.
    const std::vector<Velmora::Event>& Events() const { return *events; }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Velmora::Event& e : *events)
            names.push_back(e.Name);
        return names;
    }
    void Clear() { events->clear(); }
    // Called with each event as it arrives, to see what else is true at that moment.
    void OnEvent(std::function<void(const Velmora::Event&)> listener) { *this->listener = std::move(listener); }

private:
    using Log = std::shared_ptr<std::vector<Velmora::Event>>;
    using Listener = std::shared_ptr<std::function<void(const Velmora::Event&)>>;

    class Tracker : public Velmora::AnalyticsTracker {
    public:
        Tracker(Log events, Listener listener) : events(std::move(events)), listener(std::move(listener)) {}

    protected:
        void LogEventImplementation(const Velmora::Event& e, std::optional<Engine::Clock::UtcTime>) override {
            // Stored before the listener runs, so a listener that reads Events() finds the current
            // event last.
            events->push_back(e);
            // Calling an empty std::function would throw, and it is empty until OnEvent sets one.
            if (*listener)
                (*listener)(e);
        }

    private:
        Log events;
        Listener listener;
    };

    class Facade : public Velmora::Analytics {
    public:
        Facade(Log events, Listener listener) : events(std::move(events)), listener(std::move(listener)) {}

    protected:
        std::vector<std::unique_ptr<Velmora::AnalyticsTracker>> SetupTrackerList() override {
            // The platform's start-up sets the facade up again; one tracker keeps each event once.
            std::vector<std::unique_ptr<Velmora::AnalyticsTracker>> trackers;
            // exchange returns the old value: the first call sees false and adds the tracker,
            // later calls see true and return an empty list.
            if (!std::exchange(setUp, true))
                trackers.push_back(std::make_unique<Tracker>(events, listener));
            return trackers;
        }

    private:
        Log events;
        Listener listener;
        bool setUp = false;
    };

    Log events = std::make_shared<std::vector<Velmora::Event>>();
    // The pointer is shared and its target replaced, so OnEvent also reaches a tracker that
    // already exists.
    Listener listener = std::make_shared<std::function<void(const Velmora::Event&)>>();
};
