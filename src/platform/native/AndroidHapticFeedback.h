#pragma once

#include <string_view>

#include "engine/Component.h"
#include "engine/JavaBridge.h"

namespace Velmora {

// Plays the system's haptic feedback on the player's view.
class AndroidHapticFeedback : public Engine::Component {
public:
    enum class AndroidFeedbackType { VirtualKey = 0, KeyboardTap = 1, LongPress = 2 };

    static constexpr std::string_view ConstantsClass = "android.view.HapticFeedbackConstants";

    // Does nothing when the view could not be found when the component was created.
    void Trigger(AndroidFeedbackType type) const;

protected:
    void Awake() override;

private:
    Engine::JavaObjectPtr view;
};

} // namespace Velmora
