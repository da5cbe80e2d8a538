#pragma once

#include <functional>
#include <string>

#include "engine/Task.h"

namespace Velmora {

// The system's own message boxes.
class NativePopups {
public:
    using Callback = std::function<void(bool)>;

    // One button: true once it closes, however it was closed.
    static Engine::Task<bool> ShowPopup(std::string title, std::string message, std::string yesText,
                                        Callback callback = {});
    // Two buttons: true for the yes button, false for the other one and for a dismissed dialog. The callback
    // gets the result before the task completes.
    static Engine::Task<bool> ShowPopup(std::string title, std::string message, std::string yesText, std::string noText,
                                        Callback callback = {});
};

} // namespace Velmora
