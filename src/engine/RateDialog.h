#pragma once

#include <functional>
#include <string>

namespace Engine {

enum class RateDialogResult { Yes = 0, No = 1, Rated = 2, Remind = 3, Declined = 4, Closed = 5 };

struct RateDialogRequest {
    std::string Title;
    std::string Message;
    std::string YesText;
    std::string LaterText;
    std::string NoText;
    std::string StoreUrl;
};

// The rate-the-app dialog of the native dialogs: yes opens the store link and answers Yes, later answers
// Remind, no answers Declined, and a dialog closed without a button answers Closed. onClosed may be empty.
void ShowRateDialog(RateDialogRequest request, std::function<void(RateDialogResult)> onClosed);

} // namespace Engine
