#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/Task.h"
#include "platform/analytics/AnalyticsTracker.h"
#include "platform/analytics/FirebaseSdk.h"

namespace Velmora {

// Forwards event names to the analytics service. Until the SDK's dependency check found it available, and for
// good when it did not, everything is dropped silently.
class FirebaseAnalyticsTracker : public AnalyticsTracker {
public:
    static constexpr size_t EventNameMaxLength = 40;

    explicit FirebaseAnalyticsTracker(std::shared_ptr<FirebaseSdk> sdk) : sdk(std::move(sdk)) {}

    // Starts the dependency check and returns; throws std::logic_error without an SDK.
    void Init() override;
    void SetUserProperty(const std::string& key, const OptionalText& value) override;

    // One paid ad impression, as six events with the same parameters (the ad manager's report).
    static void SendAdRevenue(const std::string& adPlatform, const std::string& networkName, const std::string& adUnit,
                              const std::string& adFormat, double revenue);
    static bool IsFirebaseAvailable() { return availableSdk != nullptr; }
    static void UnitTestCleanup() { availableSdk.reset(); }

protected:
    // " ", "-", "[" and "]" become "_"; the service takes at most EventNameMaxLength characters.
    std::string AdaptEventName(const std::string& eventName) override;
    // The name only: arguments, screen, payload and timestamp stay here.
    void LogEventImplementation(const Event& e, std::optional<Engine::Clock::UtcTime> customTimestamp) override;

private:
    static Engine::Task<void> CheckDependencies(std::shared_ptr<FirebaseSdk> sdk);

    std::shared_ptr<FirebaseSdk> sdk;
    // Set once a dependency check found the SDK available; the ad manager's reports need no tracker.
    static inline std::shared_ptr<FirebaseSdk> availableSdk;
};

} // namespace Velmora
