/*
 * Reports each rewarded video as earned, calling completed before ShowRewardedVideo returns;
 * completed must hold a callable.
 */
#include "platform/core/AdManager.h"

namespace Velmora::Ads {

void AdManager::ShowRewardedVideo(std::string_view placement, const std::function<void(bool)>& completed,
                                  const StringPayload& customAnalyticsParams) {
    (void)placement;
    (void)customAnalyticsParams;
    completed(true);
}

} // namespace Velmora::Ads
