#pragma once

#include <functional>
#include <string_view>

#include "platform/base/Payload.h"

namespace Velmora::Ads {

// The platform's ad service, held by the facade. This plain one shows nothing: a rewarded video counts as
// watched at once. The game installs its own through the facade's setter.
class AdManager {
public:
    virtual ~AdManager() = default;

    // Called once by the platform's start-up.
    virtual void Init() {}
    // The plain one has no banner to show.
    virtual void ShowBanner() {}

    // completed gets whether the reward was earned.
    virtual void ShowRewardedVideo(std::string_view placement, const std::function<void(bool)>& completed,
                                   const StringPayload& customAnalyticsParams = {});
};

} // namespace Velmora::Ads
