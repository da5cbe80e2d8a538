/*
 * Counts the shown number towards a target, a step each frame. SetValue sets the end points and
 * starts a routine, or redirects the one already running; the routine derives each number in
 * between from the elapsed time. Output goes through SetLabelText, which skips an unchanged
 * number, formats a new one and tells the listeners.
 */
#include "ui/VelmoraValueLabel.h"

#include <cmath>

#include "engine/Clock.h"
#include "engine/ui/Label.h"
#include "lib/TextForms.h"
#include "ui/VelmoraValueNotificationLabel.h"

namespace Velmora {

void VelmoraValueLabel::SetValue(int64_t value, bool animate) {
    targetValue = value;
    startingValue = currentValue;
    if (!animate || !Object().ActiveInHierarchy()) {
        currentValue = value;
        SetLabelText();
        return;
    }
    if (displayNotification && notificationLabel) {
        // A change during a count adds to the change shown since the count began.
        if (!isUpdating)
            initialValue = startingValue;
        // Counting from 100 to 150 shows +50; a call for 170 while the label stands at 120 keeps
        // initialValue at 100 and shows +70.
        notificationLabel->ShowValue(targetValue - initialValue);
    }
    // A running routine reads these fields anew each frame, so resetting the time is enough to
    // send it to the new target; a second routine would advance elapsedTime twice a frame.
    elapsedTime = 0;
    if (!isUpdating)
        StartRoutine(Count());
}

void VelmoraValueLabel::SetTargetValue() {
    currentValue = targetValue;
    SetLabelText();
}

Engine::UI::Label* VelmoraValueLabel::Label() {
    if (!label)
        label = GetComponent<Engine::UI::Label>();
    return label.Get();
}

std::string VelmoraValueLabel::GetMonospaceFormattedText(const std::string& text) const {
    const std::string open = "<mspace=" + Lib::FormatShortest(monospaceWidth) + "em>";
    const std::string separator = "<mspace=" + Lib::FormatShortest(commaSeparatorMonospaceWidth) + "em>";
    std::string formatted;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        formatted += open + text.substr(start, comma - start);
        if (comma == std::string::npos)
            return formatted;
        formatted += separator + ",";
        start = comma + 1;
    }
}

void VelmoraValueLabel::Awake() {
    displayNotification = static_cast<bool>(notificationLabel);
    previousValue = NothingShown;
}

void VelmoraValueLabel::OnEnable() {
    // A deactivation stopped the count: show where it was going.
    if (!isUpdating)
        return;
    SetTargetValue();
    // Lets the next animated SetValue start a new routine.
    isUpdating = false;
}

Engine::Routine VelmoraValueLabel::Count() {
    isUpdating = true;
    while (elapsedTime < duration) {
        const double share = elapsedTime / duration;
        // Rounds down, also for a negative step: a quarter of the way from 100 to 110 gives 102,
        // and from 110 to 100 gives 107.
        currentValue =
            startingValue + static_cast<int64_t>(std::floor(share * static_cast<double>(targetValue - startingValue)));
        SetLabelText();
        elapsedTime += Engine::Clock::DeltaTime();
        co_await Engine::NextFrame();
    }
    if (displayNotification && notificationLabel && notificationLabel->HasCloseAnimation())
        notificationLabel->HideValue();
    co_await Engine::NextFrame();
    SetTargetValue();
    isUpdating = false;
}

void VelmoraValueLabel::SetLabelText() {
    if (currentValue == previousValue)
        return;
    std::string text =
        useCommaSeparatorFormat ? Lib::FormatN0(static_cast<double>(currentValue)) : std::to_string(currentValue);
    if (monospaceFont)
        text = GetMonospaceFormattedText(text);
    currentValueString = text;
    if (Engine::UI::Label* shown = Label())
        shown->SetText(std::move(text));
    // By now CurrentValue and CurrentValueString already give listeners the new number.
    if (previousValue != NothingShown)
        onValueChanged.Raise();
    previousValue = currentValue;
}

} // namespace Velmora
