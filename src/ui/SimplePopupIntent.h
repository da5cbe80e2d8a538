#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/analytics/Event.h"

namespace Velmora::UI {

// What a yes/no popup asks. A localisation key that is set wins over its fallback text.
struct SimplePopupIntent {
    // Without it the popup is a message with one button.
    bool HasNoButton = true;
    std::string Title = "Warning";
    std::string Message;
    std::string YesButtonText = "Yes";
    std::string NoButtonText = "No";
    std::optional<std::string> TitleKey;
    std::optional<std::string> MessageKey;
    std::optional<std::string> YesButtonTextKey;
    std::optional<std::string> NoButtonTextKey;
    // Run when the popup is answered with Yes or No.
    std::function<void()> YesButtonAction;
    std::function<void()> NoButtonAction;
    std::optional<Event> ScreenShownEvent;
};

} // namespace Velmora::UI
