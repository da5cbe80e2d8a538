/*
 * Shows system dialogs with one or two buttons and turns the index of the pressed button into a
 * bool. Both overloads go through one helper, which reports the result to the optional callback
 * and through the returned task.
 */
#include "platform/native/NativePopups.h"

#include <vector>

#include "engine/NativeDialogs.h"
#include "engine/TaskCompletionSource.h"

namespace Velmora {
namespace {

Engine::Task<bool> Show(Engine::NativeDialog dialog, bool alwaysTrue, NativePopups::Callback callback) {
    // The lambda below captures this by value, as the dialog may close after this function has
    // returned.
    const Engine::TaskCompletionSource<bool> closed;
    Engine::NativeDialogs::Current().Show(std::move(dialog), [closed, alwaysTrue, callback](int button) {
        // Button 0 is the first text in the dialog's list, the yes button. The box with one button
        // sets alwaysTrue, so its index does not matter.
        const bool result = alwaysTrue || button == 0;
        if (callback)
            callback(result);
        closed.TrySetResult(result);
    });
    return closed.Task();
}

} // namespace

Engine::Task<bool> NativePopups::ShowPopup(std::string title, std::string message, std::string yesText,
                                           Callback callback) {
    return Show({std::move(title), std::move(message), {std::move(yesText)}}, true, std::move(callback));
}

Engine::Task<bool> NativePopups::ShowPopup(std::string title, std::string message, std::string yesText,
                                           std::string noText, Callback callback) {
    return Show({std::move(title), std::move(message), {std::move(yesText), std::move(noText)}}, false,
                std::move(callback));
}

} // namespace Velmora
