/*
 * Answers the dependency check from a preset field and mirrors the other calls to the log. While
 * KeepCalls is set, their arguments are also stored in the public vectors, in call order. The
 * dependency counter runs whatever KeepCalls says.
 */
#include "host/DesktopFirebaseSdk.h"

#include <fmt/format.h>

#include "engine/TaskCompletionSource.h"
#include "platform/base/Logger.h"

namespace Host {

namespace {

// Quotes text values so that the log tells the string "5" from the number 5. A value that isn't a
// string must be a double, or std::get throws.
std::string Describe(const Velmora::FirebaseParameter& parameter) {
    if (const auto* text = std::get_if<std::string>(&parameter.Value))
        return fmt::format("{}=\"{}\"", parameter.Name, *text);
    return fmt::format("{}={}", parameter.Name, std::get<double>(parameter.Value));
}

} // namespace

Engine::Task<Velmora::FirebaseSdk::DependencyStatus> DesktopFirebaseSdk::CheckAndFixDependencies() {
    ++DependencyChecks;
    Velmora::Logger::LogVerbose(
        fmt::format("[Host][Firebase] Dependency check: {}",
                    DependencyCheckAnswer == DependencyStatus::Available ? "available" : "unavailable"));
    // The result is set before the task is handed out, so a caller receives a task that is already
    // complete.
    Engine::TaskCompletionSource<DependencyStatus> answer;
    answer.SetResult(DependencyCheckAnswer);
    return answer.Task();
}

void DesktopFirebaseSdk::SetAnalyticsCollectionEnabled(bool enabled) {
    if (KeepCalls)
        CollectionSwitches.push_back(enabled);
    Velmora::Logger::LogVerbose(fmt::format("[Host][Firebase] Analytics collection {}", enabled ? "on" : "off"));
}

void DesktopFirebaseSdk::LogEvent(const std::string& name, const std::vector<Velmora::FirebaseParameter>& parameters) {
    if (KeepCalls)
        Events.push_back({name, parameters});
    // Placed after the event is kept: a quiet log level saves the formatting but loses no event.
    if (Velmora::Logger::LogLevel() < Velmora::LogLevel::Verbose)
        return;
    std::vector<std::string> described;
    for (const Velmora::FirebaseParameter& parameter : parameters)
        described.push_back(Describe(parameter));
    Velmora::Logger::LogVerbose(fmt::format("[Host][Firebase] Event {} {}", name, fmt::join(described, " ")));
}

void DesktopFirebaseSdk::SetUserProperty(const std::string& name, const Velmora::OptionalText& value) {
    if (KeepCalls)
        UserProperties.emplace_back(name, value);
    // A missing value prints as bare null and an empty one as a pair of quotes, so the two stay
    // distinct in the log.
    Velmora::Logger::LogVerbose(
        fmt::format("[Host][Firebase] User property {}={}", name, value ? "\"" + *value + "\"" : "null"));
}

} // namespace Host
