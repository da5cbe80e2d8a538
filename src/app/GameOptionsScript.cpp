/*
 * Chooses the new-game dialog's layout from the settings and reports a single choice to the
 * caller. The button handlers and the back key all end in Complete.
 */
#include "app/GameOptionsScript.h"

#include "app/common/SolitaireAnalytics.h"
#include "gamedata/Preferences.h"

using Solitaire::Persistence::Preferences;

std::optional<std::string> GameOptionsScript::ScreenPrefabOverride(const GameOptionsScriptIntent* pushed) const {
    if (!pushed)
        return std::nullopt;
    const std::string& chosen =
        Preferences::Instance().GameUi() == 1 ? pushed->newGamePopupMinimalistic : pushed->newGamePopupStandard;
    // With no intent or an empty template name there is no override.
    return chosen.empty() ? std::nullopt : std::optional(chosen);
}

void GameOptionsScript::OnScreenLoading() {
    UIScreen::OnScreenLoading();
    if (winnableButton)
        winnableButton->SetActive(!Preferences::Instance().VegasScoring());
}

void GameOptionsScript::Complete(Result result) {
    if (isDialogCompleted)
        return;
    // Set before Close and the callback, so a second press during either is ignored.
    isDialogCompleted = true;
    Close();
    // Cancelling or going to the daily challenge is not counted as a new-game click.
    if (result != Result::Cancelled && result != Result::DailyChallenge)
        SolitaireAnalytics::OnNewGameClick();
    if (Intent() && Intent()->callback)
        Intent()->callback(result);
}
