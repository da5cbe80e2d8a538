#pragma once

#include <string>
#include <variant>
#include <vector>

#include "engine/Task.h"
#include "platform/analytics/Event.h"

namespace Velmora {

// One typed parameter of an analytics-service event.
struct FirebaseParameter {
    std::string Name;
    std::variant<std::string, double> Value;

    bool operator==(const FirebaseParameter&) const = default;
};

// The analytics service's SDK, as far as the platform uses it. It lies outside the system: the host supplies
// it, and it must not throw.
class FirebaseSdk {
public:
    enum class DependencyStatus { Available, Unavailable };

    virtual ~FirebaseSdk() = default;

    // Checks, and where it can repairs, what the SDK needs on the device.
    virtual Engine::Task<DependencyStatus> CheckAndFixDependencies() = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters) = 0;
    virtual void SetUserProperty(const std::string& name, const OptionalText& value) = 0;
};

} // namespace Velmora
