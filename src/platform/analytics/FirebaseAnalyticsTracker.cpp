/*
 * Forwards event names, user properties and ad revenue to the analytics SDK once a dependency
 * check has found it available. Init starts that check without waiting for it, and the result
 * lands in a static pointer that all trackers and the static revenue report share. While that
 * pointer is null, each sending method returns without queueing anything, so whatever arrives
 * before the check ends is lost.
 */
#include "platform/analytics/FirebaseAnalyticsTracker.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "engine/FireAndForget.h"

namespace Velmora {

void FirebaseAnalyticsTracker::Init() {
    if (!sdk)
        throw std::logic_error("No analytics SDK was handed in");
    Engine::FireAndForget(CheckDependencies(sdk));
}

// Static and given its own reference, so the SDK outlives the wait without the tracker's help.
// Collection is switched on before the pointer is published, so no event is forwarded ahead of it.
Engine::Task<void> FirebaseAnalyticsTracker::CheckDependencies(std::shared_ptr<FirebaseSdk> sdk) {
    if (co_await sdk->CheckAndFixDependencies() != FirebaseSdk::DependencyStatus::Available)
        co_return;
    sdk->SetAnalyticsCollectionEnabled(true);
    availableSdk = std::move(sdk);
}

// Cuts first, then replaces one character by one, so the length stays within the limit: "Level-Up
// [Hard]" becomes "Level_Up__Hard_".
std::string FirebaseAnalyticsTracker::AdaptEventName(const std::string& eventName) {
    std::string name = eventName.substr(0, EventNameMaxLength);
    std::replace_if(
        name.begin(), name.end(), [](char c) { return c == ' ' || c == '-' || c == '[' || c == ']'; }, '_');
    return name;
}

void FirebaseAnalyticsTracker::LogEventImplementation(const Event& e, std::optional<Engine::Clock::UtcTime>) {
    if (availableSdk)
        availableSdk->LogEvent(e.Name, {});
}

void FirebaseAnalyticsTracker::SetUserProperty(const std::string& key, const OptionalText& value) {
    if (availableSdk)
        availableSdk->SetUserProperty(key, value);
}

void FirebaseAnalyticsTracker::SendAdRevenue(const std::string& adPlatform, const std::string& networkName,
                                             const std::string& adUnit, const std::string& adFormat, double revenue) {
    if (!availableSdk)
        return;
    const std::vector<FirebaseParameter> parameters{{"ad_platform", adPlatform}, {"ad_source", networkName},
                                                    {"ad_unit_name", adUnit},    {"ad_format", adFormat},
                                                    {"value", revenue},          {"currency", std::string("USD")}};
    static constexpr std::array<const char*, 6> names{"client_ad_revenue",   "client_ad_revenue_2",
                                                      "client_ad_revenue_3", "client_ad_revenue_4",
                                                      "client_ad_revenue_5", "ad_impression"};
    for (const char* name : names)
        availableSdk->LogEvent(name, parameters);
}

} // namespace Velmora
