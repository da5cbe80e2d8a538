/*
 * Fills three labels with the daily game's date, the won-challenge count and the streak, then
 * activates the object. An unset label is skipped. The values are read once per Show, so a later
 * change needs another call.
 */
#include "app/common/DailyStatsPanel.h"

#include <string>

#include "engine/GameObject.h"
#include "gamedata/Preferences.h"
#include "records/DailyChallenge.h"

namespace {

void SetText(const Engine::ObjectHandle<Engine::UI::Label>& label, std::string text) {
    if (label)
        label->SetText(std::move(text));
}

} // namespace

void DailyStatsPanel::Show() {
    using Solitaire::Persistence::Entities::DailyChallenge;
    SetText(dateText, Solitaire::Persistence::Preferences::Instance().PlayingDaily());
    SetText(challengesCountText, std::to_string(DailyChallenge::GetWonDailyCount()));
    SetText(streakCountText, std::to_string(DailyChallenge::GetStreak()));
    Object().SetActive(true);
}
