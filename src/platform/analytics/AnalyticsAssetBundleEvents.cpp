#include <string>

#include "platform/analytics/AnalyticEvents.h"
#include "platform/analytics/Analytics.h"

namespace Velmora {

namespace {

// The url and the bytes the engine's asset-bundle cache occupies. The engine keeps no such cache, so that is
// always "0". Object values, as "error" may be null.
ObjectPayload AssetBundleEventPayload(const std::string& url) { return {{"asset_url", url}, {"cache_size", "0"}}; }

} // namespace

void Analytics::LogAssetBundleLoad(const std::string& url, const std::string& stage, std::optional<int64_t> time,
                                   const OptionalText& error) {
    ObjectPayload payload = AssetBundleEventPayload(url);
    payload["error"] = error ? Lib::Json(*error) : Lib::Json(nullptr);
    payload["time"] = time ? std::to_string(*time) : std::string();
    LogEvent(AnalyticEvents::AssetBundleLoad, "stage", stage, std::move(payload));
}

void Analytics::LogAssetBundleLoadStart(const std::string& url) {
    LogAssetBundleLoad(url, "start", std::nullopt, std::nullopt);
}

void Analytics::LogAssetBundleLoadComplete(const std::string& url, int64_t time) {
    LogAssetBundleLoad(url, "complete", time, std::nullopt);
}

void Analytics::LogAssetBundleLoadFailed(const std::string& url, int64_t time, const std::string& error) {
    LogAssetBundleLoad(url, "fail", time, error);
}

void Analytics::LogAssetBundleDelete(const std::string& url, bool success) {
    LogEvent(AnalyticEvents::AssetBundleDelete, "stage", success ? "complete" : "fail", AssetBundleEventPayload(url));
}

} // namespace Velmora
