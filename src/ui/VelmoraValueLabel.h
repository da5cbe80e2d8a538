#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "engine/CallbackList.h"
#include "engine/Component.h"
#include "engine/ObjectHandle.h"

namespace Engine::UI {
class Label;
}

namespace Velmora {

class VelmoraValueNotificationLabel;

// A number on the label of its object that counts to each new value over duration seconds, once a frame,
// and stops exactly on it. An optional notification beside it shows the change of a count ("+N").
class VelmoraValueLabel : public Engine::Component {
public:
    Engine::ObjectHandle<VelmoraValueNotificationLabel> notificationLabel;
    float duration = 0.2f;
    bool monospaceFont = false;
    // "1,234,567" rather than "1234567".
    bool useCommaSeparatorFormat = false;
    // In em.
    float monospaceWidth = 0;
    float commaSeparatorMonospaceWidth = 0;
    // Each change of the shown text after the first.
    Engine::CallbackList<> onValueChanged;

    // Counts to value when animate and the object is active; shows it at once otherwise.
    void SetValue(int64_t value, bool animate);
    // Jumps to the value being counted to.
    void SetTargetValue();
    Engine::UI::Label* Label();
    int64_t CurrentValue() const { return currentValue; }
    const std::string& CurrentValueString() const { return currentValueString; }
    bool IsUpdating() const { return isUpdating; }

    // Every piece between commas monospaced at monospaceWidth, the commas at commaSeparatorMonospaceWidth.
    std::string GetMonospaceFormattedText(const std::string& text) const;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    static constexpr int64_t NothingShown = std::numeric_limits<int32_t>::min();

    Engine::Routine Count();
    void SetLabelText();

    bool displayNotification = false;
    int64_t initialValue = 0;
    int64_t startingValue = 0;
    int64_t previousValue = NothingShown;
    int64_t currentValue = 0;
    int64_t targetValue = 0;
    bool isUpdating = false;
    double elapsedTime = 0;
    std::string currentValueString;
    Engine::ObjectHandle<Engine::UI::Label> label;
};

} // namespace Velmora
