#pragma once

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
        auto analytics = std::make_unique<Facade>(events);
        analytics->Init();
        Velmora::SDKCore::SetAnalytics(std::move(analytics));
    }
    ~RecordingAnalytics() { Velmora::SDKCore::UnitTestCleanup(); }

    const std::vector<Velmora::Event>& Events() const { return *events; }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Velmora::Event& e : *events)
            names.push_back(e.Name);
        return names;
    }
    void Clear() { events->clear(); }

private:
    using Log = std::shared_ptr<std::vector<Velmora::Event>>;

    class Tracker : public Velmora::AnalyticsTracker {
    public:
        explicit Tracker(Log events) : events(std::move(events)) {}

    protected:
        void LogEventImplementation(const Velmora::Event& e, std::optional<Engine::Clock::UtcTime>) override {
            events->push_back(e);
        }

    private:
        Log events;
    };

    class Facade : public Velmora::Analytics {
    public:
        explicit Facade(Log events) : events(std::move(events)) {}

    protected:
        std::vector<std::unique_ptr<Velmora::AnalyticsTracker>> SetupTrackerList() override {
            // The platform's start-up sets the facade up again; one tracker keeps each event once.
            std::vector<std::unique_ptr<Velmora::AnalyticsTracker>> trackers;
            if (!std::exchange(setUp, true))
                trackers.push_back(std::make_unique<Tracker>(events));
            return trackers;
        }

    private:
        Log events;
        bool setUp = false;
    };

    Log events = std::make_shared<std::vector<Velmora::Event>>();
};
