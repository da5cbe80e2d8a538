/*
 * Offers two ways to ask for a review: a Java object created afresh for each request, and the
 * engine's rate dialog, which gets the caller's texts and handler unchanged.
 */
#include "platform/native/NativeReviewRequest.h"

#include "engine/JavaBridge.h"

namespace Velmora {

void NativeReviewRequest::RequestReview() { Engine::JavaBridge::New(JavaClass)->Call("RequestReview"); }

void NativeReviewRequest::RequestAndroidReview(std::string title, std::string message, std::string yesText,
                                               std::string laterText, std::string noText, std::string storeUrl,
                                               std::function<void(Engine::RateDialogResult)> onComplete) {
    // The values fill the dialog's fields by position, and all are strings, so swapping two would
    // still compile.
    Engine::ShowRateDialog({std::move(title), std::move(message), std::move(yesText), std::move(laterText),
                            std::move(noText), std::move(storeUrl)},
                           std::move(onComplete));
}

} // namespace Velmora
