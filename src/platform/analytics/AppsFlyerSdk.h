#pragma once

#include <optional>
#include <string>

#include "engine/ObjectHandle.h"
#include "platform/base/Payload.h"

namespace Velmora {

class AppsFlyerConversionDataHelper;

enum class AppsFlyerDeepLinkStatus { Found, NotFound, Error };

// The outcome of a deep-link lookup, as the attribution SDK reports it.
struct AppsFlyerDeepLinkResult {
    AppsFlyerDeepLinkStatus Status = AppsFlyerDeepLinkStatus::NotFound;
    // The SDK's kind of error, as text ("NONE" when there was none).
    std::string Error = "NONE";
    std::optional<ObjectPayload> DeepLink;
};

// The attribution service's SDK, as far as the platform uses it. It lies outside the system: the host supplies
// it, and it must not throw. It answers on the main thread, through the callback object it was initialised
// with.
class AppsFlyerSdk {
public:
    virtual ~AppsFlyerSdk() = default;

    virtual void SetDebugLogging(bool enabled) = 0;
    virtual void SetCustomerUserId(const std::string& userId) = 0;
    virtual void Initialise(const std::string& devKey, const std::string& appId,
                            Engine::ObjectHandle<AppsFlyerConversionDataHelper> callbackObject) = 0;
    virtual void SubscribeToDeepLinks() = 0;
    // Delays the start until the tracking-authorization answer came, or the timeout passed.
    virtual void WaitForTrackingAuthorization(int timeoutSeconds) = 0;
    virtual void Start() = 0;
    virtual void SendEvent(const std::string& name, const StringPayload& values) = 0;
    virtual void UpdateUninstallToken(const std::string& token) = 0;
    // The map a callback's text stands for; none when the text is not one.
    virtual std::optional<ObjectPayload> ConvertCallbackText(const std::string& text) = 0;
};

} // namespace Velmora
