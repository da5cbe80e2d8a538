/*
 * Recolours a label and swaps an icon to match the undo preference, once when enabled and again on
 * each change until disabled.
 */
#include "app/common/UndoButtonState.h"

#include "gamedata/Preferences.h"

using Solitaire::Persistence::Preferences;

void UndoButtonState::SetState(bool state) {
    if (label)
        label->Color = state ? enabledTextColour : disabledTextColour;
    if (icon)
        icon->Sprite = state ? enabledSprite : disabledSprite;
}

void UndoButtonState::OnEnable() {
    undoChanged = Preferences::onUndoChanged.Add([this](bool state) { SetState(state); });
    // Applies the current setting at once instead of waiting for a change.
    SetState(Preferences::Instance().AllowUndo());
}

void UndoButtonState::OnDisable() { undoChanged.Reset(); }
