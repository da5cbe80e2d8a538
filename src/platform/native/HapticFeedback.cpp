/*
 * Keeps the haptics switch in step with the stored preference and maps the game's feedback types
 * onto the Android ones. Awake loads the stored choice, the setter writes changes back, and
 * Trigger consults the switch before forwarding to the Android component.
 */
#include "platform/native/HapticFeedback.h"

#include "engine/PlayerPrefs.h"
#include "platform/storage/PlayerPrefsEx.h"

namespace Velmora {
namespace {

void Store(bool enabled) {
    PlayerPrefsEx::SetBool(HapticFeedback::HapticFeedbackEnabledPrefsKey, enabled);
    Engine::PlayerPrefs::Save();
}

} // namespace

void HapticFeedback::Awake() {
    ComponentSingleton<HapticFeedback>::Awake();
    const bool stored = PlayerPrefsEx::GetBool(HapticFeedbackEnabledPrefsKey, true);
    // With nothing stored, the default of true replaces a scene value of false and is then written
    // out.
    if (stored != hapticFeedbackEnabled) {
        hapticFeedbackEnabled = stored;
        Store(stored);
    }
}

void HapticFeedback::SetHapticFeedbackEnabled(bool enabled) {
    if (enabled == hapticFeedbackEnabled)
        return;
    hapticFeedbackEnabled = enabled;
    Store(enabled);
}

void HapticFeedback::Trigger(HapticFeedbackType type) const {
    if (!hapticFeedbackEnabled || !androidHaptic)
        return;
    using Android = AndroidHapticFeedback::AndroidFeedbackType;
    switch (type) {
    case HapticFeedbackType::ImpactHeavy: androidHaptic->Trigger(Android::KeyboardTap); break;
    case HapticFeedbackType::ImpactMedium: androidHaptic->Trigger(Android::LongPress); break;
    // Light impacts share this effect with the success, warning and failure types.
    default: androidHaptic->Trigger(Android::VirtualKey); break;
    }
}

} // namespace Velmora
