#pragma once

#include <string_view>

#include "engine/ObjectHandle.h"
#include "platform/base/ComponentSingleton.h"
#include "platform/native/AndroidHapticFeedback.h"
#include "platform/native/HapticFeedbackType.h"

namespace Velmora {

// The game's haptics switch and its one entry point for haptic feedback.
class HapticFeedback : public ComponentSingleton<HapticFeedback> {
public:
    static constexpr std::string_view HapticFeedbackEnabledPrefsKey = "VMR_HapticFeedback_HapticFeedbackEnabled";

    // Set in the scene.
    Engine::ObjectHandle<AndroidHapticFeedback> androidHaptic;

    bool HapticFeedbackEnabled() const { return hapticFeedbackEnabled; }
    // A changed value is stored and the preference store saved at once.
    void SetHapticFeedbackEnabled(bool enabled);

    // Nothing while switched off.
    void Trigger(HapticFeedbackType type) const;

protected:
    void Awake() override;

private:
    // The scene's value, until the stored choice replaces it.
    bool hapticFeedbackEnabled = true;
};

} // namespace Velmora
