#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/RateDialog.h"

namespace Velmora {

// Asking the player for a store review, for the game to call.
class NativeReviewRequest {
public:
    static constexpr std::string_view JavaClass = "com.velmora.inappreview.InAppReview";

    // Starts the store's in-app review flow; Java exceptions propagate.
    static void RequestReview();
    // The rate dialog with yes, later and no; yes opens storeUrl. onComplete, when given, gets the result.
    static void RequestAndroidReview(std::string title, std::string message, std::string yesText, std::string laterText,
                                     std::string noText, std::string storeUrl,
                                     std::function<void(Engine::RateDialogResult)> onComplete = {});
    static void RequestIosReview() {}
};

} // namespace Velmora
