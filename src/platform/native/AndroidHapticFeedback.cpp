/*
 * Fetches the player's view once in Awake and later plays one of three system haptic constants on
 * it, looked up by name at each Trigger.
 */
#include "platform/native/AndroidHapticFeedback.h"

#include "platform/native/AndroidPlayer.h"

namespace Velmora {

void AndroidHapticFeedback::Awake() {
    // Checked first, so a missing constants class fails at creation rather than at the first
    // Trigger.
    if (!Engine::JavaBridge::HasClass(ConstantsClass))
        throw Engine::JavaException("java.lang.ClassNotFoundException: " + std::string(ConstantsClass));
    view = AndroidPlayerObject("currentView");
}

void AndroidHapticFeedback::Trigger(AndroidFeedbackType type) const {
    if (!view)
        return;
    // VirtualKey has no test of its own below and keeps this default.
    std::string_view constant = "VIRTUAL_KEY";
    if (type == AndroidFeedbackType::LongPress)
        constant = "LONG_PRESS";
    else if (type == AndroidFeedbackType::KeyboardTap)
        constant = "KEYBOARD_TAP";
    // Whether the view played it does not matter.
    view->Call("performHapticFeedback", {Engine::JavaBridge::GetStatic(ConstantsClass, constant).AsInt()});
}

} // namespace Velmora
