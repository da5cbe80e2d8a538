#pragma once

#include <string>
#include <vector>

#include "platform/analytics/AppsFlyerConversionDataHelper.h"
#include "platform/analytics/AppsFlyerSdk.h"

namespace Host {

// The desktop has no attribution service: this stand-in writes each call to the log at debug level and, for
// tests, keeps it; it calls the callback object only when a test delivers an answer.
class DesktopAppsFlyerSdk : public Velmora::AppsFlyerSdk {
public:
    struct SentEvent {
        std::string Name;
        Velmora::StringPayload Values;
    };

    void SetDebugLogging(bool enabled) override;
    void SetCustomerUserId(const std::string& userId) override;
    void Initialise(const std::string& devKey, const std::string& appId,
                    Engine::ObjectHandle<Velmora::AppsFlyerConversionDataHelper> callbackObject) override;
    void SubscribeToDeepLinks() override;
    void WaitForTrackingAuthorization(int timeoutSeconds) override;
    void Start() override;
    void SendEvent(const std::string& name, const Velmora::StringPayload& values) override;
    void UpdateUninstallToken(const std::string& token) override;
    // A JSON object's members; none for any other text.
    std::optional<Velmora::ObjectPayload> ConvertCallbackText(const std::string& text) override;

    // The service's answers, handed to the callback object while it lives.
    void DeliverConversionData(const std::string& text) const;
    void DeliverAppOpenAttribution(const std::string& text) const;
    void DeliverDeepLink(const Velmora::AppsFlyerDeepLinkResult& result) const;

    // Off for the game's own instance, which would otherwise grow with every event it forwards.
    bool KeepCalls = true;
    // Every call but the conversions, in order, such as "Start()" or "SetCustomerUserId(abc)".
    std::vector<std::string> Calls;
    std::vector<SentEvent> Events;
    Engine::ObjectHandle<Velmora::AppsFlyerConversionDataHelper> CallbackObject;

private:
    void Record(std::string call);
};

} // namespace Host
