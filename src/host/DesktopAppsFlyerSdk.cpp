/*
 * Turns each forwarded SDK call into one line of text that Record logs and, while KeepCalls is
 * set, stores in Calls. SendEvent also keeps its raw name and values in Events. Initialise stores
 * the callback handle, and the three Deliver methods later resolve that handle to pass an answer
 * on. Converting callback text leaves no record.
 */
#include "host/DesktopAppsFlyerSdk.h"

#include <fmt/format.h>

#include "lib/Json.h"
#include "platform/base/Logger.h"

namespace Host {

void DesktopAppsFlyerSdk::Record(std::string call) {
    // Logs first, because the move below leaves call empty.
    Velmora::Logger::LogVerbose("[Host][AppsFlyer] " + call);
    if (KeepCalls)
        Calls.push_back(std::move(call));
}

void DesktopAppsFlyerSdk::SetDebugLogging(bool enabled) { Record(fmt::format("SetDebugLogging({})", enabled)); }

void DesktopAppsFlyerSdk::SetCustomerUserId(const std::string& userId) {
    Record(fmt::format("SetCustomerUserId({})", userId));
}

void DesktopAppsFlyerSdk::Initialise(const std::string& devKey, const std::string& appId,
                                     Engine::ObjectHandle<Velmora::AppsFlyerConversionDataHelper> callbackObject) {
    // Only stored here; a later Initialise replaces it, and deliveries then go to the new object.
    CallbackObject = callbackObject;
    Record(fmt::format("Initialise({}, {})", devKey, appId));
}

void DesktopAppsFlyerSdk::SubscribeToDeepLinks() { Record("SubscribeToDeepLinks()"); }

void DesktopAppsFlyerSdk::WaitForTrackingAuthorization(int timeoutSeconds) {
    Record(fmt::format("WaitForTrackingAuthorization({})", timeoutSeconds));
}

void DesktopAppsFlyerSdk::Start() { Record("Start()"); }

void DesktopAppsFlyerSdk::SendEvent(const std::string& name, const Velmora::StringPayload& values) {
    if (KeepCalls)
        Events.push_back({name, values});
    // Building the text is wasted work when it is neither kept nor logged. With KeepCalls on it is
    // built at every log level, since Calls needs it.
    if (!KeepCalls && Velmora::Logger::LogLevel() < Velmora::LogLevel::Verbose)
        return;
    std::vector<std::string> described;
    for (const auto& [key, value] : values)
        described.push_back(key + "=" + value);
    // Doubled braces print as single ones: name "buy" with a=1 and b=2 gives "SendEvent(buy, {a=1,
    // b=2})".
    Record(fmt::format("SendEvent({}, {{{}}})", name, fmt::join(described, ", ")));
}

void DesktopAppsFlyerSdk::UpdateUninstallToken(const std::string& token) {
    Record(fmt::format("UpdateUninstallToken({})", token));
}

std::optional<Velmora::ObjectPayload> DesktopAppsFlyerSdk::ConvertCallbackText(const std::string& text) {
    const std::optional<Lib::Json> json = Lib::ParseJson(text);
    // Malformed text and valid non-objects such as "[1]" both give nullopt, while "{}" gives an
    // empty map.
    if (!json || !json->is_object())
        return std::nullopt;
    Velmora::ObjectPayload map;
    for (const auto& [key, value] : json->items())
        map[key] = value;
    return map;
}

void DesktopAppsFlyerSdk::DeliverConversionData(const std::string& text) const {
    // An answer is dropped silently when the handle no longer resolves.
    if (auto* helper = CallbackObject.Get())
        helper->OnConversionDataSuccess(text);
}

void DesktopAppsFlyerSdk::DeliverAppOpenAttribution(const std::string& text) const {
    if (auto* helper = CallbackObject.Get())
        helper->OnAppOpenAttribution(text);
}

void DesktopAppsFlyerSdk::DeliverDeepLink(const Velmora::AppsFlyerDeepLinkResult& result) const {
    if (auto* helper = CallbackObject.Get())
        helper->OnDeepLinking(result);
}

} // namespace Host
