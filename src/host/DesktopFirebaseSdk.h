#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/analytics/FirebaseSdk.h"

namespace Host {

// The desktop has no analytics service: this stand-in answers the dependency check with DependencyCheckAnswer
// at once (available unless a test says otherwise), writes each call to the log at debug level and, for tests,
// keeps it.
class DesktopFirebaseSdk : public Velmora::FirebaseSdk {
public:
    struct LoggedEvent {
        std::string Name;
        std::vector<Velmora::FirebaseParameter> Parameters;
    };

    Engine::Task<DependencyStatus> CheckAndFixDependencies() override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void LogEvent(const std::string& name, const std::vector<Velmora::FirebaseParameter>& parameters) override;
    void SetUserProperty(const std::string& name, const Velmora::OptionalText& value) override;

    DependencyStatus DependencyCheckAnswer = DependencyStatus::Available;
    // Off for the game's own instance, which would otherwise grow with every event of the session.
    bool KeepCalls = true;

    int DependencyChecks = 0;
    std::vector<bool> CollectionSwitches;
    std::vector<LoggedEvent> Events;
    std::vector<std::pair<std::string, Velmora::OptionalText>> UserProperties;
};

} // namespace Host
