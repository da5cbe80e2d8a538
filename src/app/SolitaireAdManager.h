#pragma once

#include <functional>
#include <string_view>

#include "platform/core/AdManager.h"

// The game's ad service, installed before the platform starts. Which placement shows an interstitial is the
// game's ad policy; until it is built no placement shows one.
class SolitaireAdManager : public Velmora::Ads::AdManager {
public:
    // completed runs whether an ad was shown or not.
    void ShowAdForPlacement(std::string_view placement, const std::function<void()>& completed);
};
