#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "platform/analytics/AppsFlyerSdk.h"

namespace Velmora {

// The scene object the attribution SDK calls back. It turns the SDK's texts into maps and hands them on;
// the failure reports are dropped.
class AppsFlyerConversionDataHelper : public Engine::Component {
public:
    // The SDK that converts the callback texts.
    std::shared_ptr<AppsFlyerSdk> Sdk;
    // None when the SDK could not read the text as a map.
    std::function<void(const std::optional<ObjectPayload>&)> ConversionDataSuccess;
    std::function<void(const std::optional<ObjectPayload>&)> AppOpenAttribution;
    std::function<void(const ObjectPayload&)> DeepLinking;

    // Called by the SDK.
    void OnConversionDataSuccess(const std::string& conversionData);
    void OnConversionDataFail(const std::string& /*error*/) {}
    void OnAppOpenAttribution(const std::string& attributionData);
    void OnAppOpenAttributionFailure(const std::string& /*error*/) {}
    // Only a found link is passed on, its map with the entry "error" added.
    void OnDeepLinking(const AppsFlyerDeepLinkResult& result);
};

} // namespace Velmora
