/*
 * Relays the attribution SDK's callbacks to whichever handlers are set, converting texts to maps
 * on the way.
 */
#include "platform/analytics/AppsFlyerConversionDataHelper.h"

namespace Velmora {

namespace {

void HandOn(const std::shared_ptr<AppsFlyerSdk>& sdk, const std::string& text,
            const std::function<void(const std::optional<ObjectPayload>&)>& callback) {
    // Without a handler the text is not converted at all; without an SDK the handler still runs
    // and receives none.
    if (callback)
        callback(sdk ? sdk->ConvertCallbackText(text) : std::nullopt);
}

} // namespace

void AppsFlyerConversionDataHelper::OnConversionDataSuccess(const std::string& conversionData) {
    HandOn(Sdk, conversionData, ConversionDataSuccess);
}

void AppsFlyerConversionDataHelper::OnAppOpenAttribution(const std::string& attributionData) {
    HandOn(Sdk, attributionData, AppOpenAttribution);
}

void AppsFlyerConversionDataHelper::OnDeepLinking(const AppsFlyerDeepLinkResult& result) {
    if (result.Status != AppsFlyerDeepLinkStatus::Found || !DeepLinking)
        return;
    // A found link without a map still reaches the handler, with "error" as its only entry. An
    // "error" entry already in the map is overwritten.
    ObjectPayload deepLink = result.DeepLink.value_or(ObjectPayload{});
    deepLink["error"] = result.Error;
    DeepLinking(deepLink);
}

} // namespace Velmora
