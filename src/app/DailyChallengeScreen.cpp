/*
 * Shows a month of daily challenges, lets the player page between months and starts the challenge
 * of the chosen day. The shared state is curDate: it holds the chosen day and thereby the month
 * shown. Changing the month sets it first, then UpdateScreen rebuilds the arrows, the solved count
 * and the picker from it, and OnSelectDate marks the day last.
 */
#include "app/DailyChallengeScreen.h"

#include <algorithm>
#include <array>
#include <string>

#include <fmt/format.h>

#include "app/DaysPicker.h"
#include "app/SolitaireApplication.h"
#include "engine/FireAndForget.h"
#include "lib/CalendarDays.h"
#include "platform/base/VelmoraDateTimeExtensions.h"
#include "platform/native/NativePopups.h"
#include "records/DailyChallenge.h"
#include "ui/Localization.h"

namespace {

using Solitaire::Persistence::Entities::DailyChallenge;
using Velmora::VelmoraDateTimeExtensions;
using Velmora::UI::Localization;

constexpr std::array<const char*, 12> MonthNames{"january", "february", "march",     "april",   "may",      "june",
                                                 "july",    "august",   "september", "october", "november", "december"};

Engine::LocalDateTime Today() { return Lib::MidnightAfter(Engine::Clock::LocalNow()); }

void SetShown(const Engine::ObjectHandle<Engine::GameObject>& object, bool shown) {
    if (object)
        object->SetActive(shown);
}

} // namespace

void DailyChallengeScreen::Awake() {
    // Set directly, without the month text; OnScreenLoading writes that through OnSelectDate.
    curDate = Today();
    if (daysPicker)
        daySelected = daysPicker->OnDaySelect.Add([this](Engine::LocalDateTime date) { OnSelectDate(date); });
}

void DailyChallengeScreen::Bind(Engine::UI::Button& button, void (DailyChallengeScreen::*handler)()) {
    clicks.push_back(button.OnClick.Add([this, handler] { (this->*handler)(); }));
}

void DailyChallengeScreen::OnScreenLoading() {
    UIScreen::OnScreenLoading();
    const Engine::LocalDateTime today = Today();
    Engine::LocalDateTime earliest = today;
    for (const DailyChallenge& challenge : DailyChallenge::GetAll()) {
        if (Lib::IsEarlierDay(challenge.ChallengeDate, earliest))
            earliest = challenge.ChallengeDate;
    }
    // The window only widens, far enough to reach the oldest stored challenge: with today in May
    // and the oldest in January of the same year it is at least 4.
    MonthWindow = std::max(MonthWindow, VelmoraDateTimeExtensions::TotalMonth(today) -
                                            VelmoraDateTimeExtensions::TotalMonth(earliest));
    UpdateScreen();
    OnSelectDate(curDate);
}

// Only the sign of delta counts. Forward stops at the current month; backward, a window of 4 seen
// from May allows the step from February (3 < 4) and refuses it from January (4 < 4).
bool DailyChallengeScreen::CheckMonth(int delta) const {
    const int shown = VelmoraDateTimeExtensions::TotalMonth(curDate);
    const int current = VelmoraDateTimeExtensions::TotalMonth(Today());
    return delta > 0 ? shown < current : current - shown < MonthWindow;
}

void DailyChallengeScreen::UpdateScreen() {
    SetShown(nextMonthButton, CheckMonth(1));
    SetShown(prevMonthButton, CheckMonth(-1));
    const std::vector<int> solved = DailyChallenge::CheckMonthSolved(curDate);
    if (solvedText)
        solvedText->SetText(fmt::format("{}/{}", solved.size(), Lib::DaysInMonth(curDate.Year, curDate.Month)));
    if (daysPicker)
        daysPicker->InitForMonth(curDate, solved);
}

void DailyChallengeScreen::MoveMonth(int delta) {
    if (!CheckMonth(delta))
        return;
    // Months counted from year 0's January.
    const int month = curDate.Year * 12 + curDate.Month - 1 + delta;
    // December 2023 plus 1 gives 24288, which splits into year 2024 and month 0 + 1; January 2024
    // minus 1 gives 24287, so year 2023 and month 11 + 1. Day 1 exists in every month, whatever
    // day was chosen before.
    SetCurrentDate(Lib::MidnightAfter({.Year = month / 12, .Month = month % 12 + 1, .Day = 1}));
    UpdateScreen();
    OnSelectDate(curDate);
}

void DailyChallengeScreen::OnNextMonth() { MoveMonth(1); }

void DailyChallengeScreen::OnPrevMonth() { MoveMonth(-1); }

void DailyChallengeScreen::SetCurrentDate(const Engine::LocalDateTime& date) {
    curDate = date;
    // The month must be 1 to 12, as it indexes the names after subtracting 1; January gives the
    // key main_daily_january.
    if (monthText)
        monthText->SetText(fmt::format(
            "{} {:04}", Localization::Translate(std::string("main_daily_") + MonthNames[date.Month - 1]), date.Year));
}

void DailyChallengeScreen::OnSelectDate(const Engine::LocalDateTime& date) {
    SetCurrentDate(Lib::MidnightAfter(date));
    if (daysPicker)
        daysPicker->SetDaySelected(curDate);
}

void DailyChallengeScreen::OnSelectNonInteractable() {
    Engine::FireAndForget(Velmora::NativePopups::ShowPopup(
        Localization::Translate("main_popup_daily_title"),
        Localization::Translate("main_popup_daily_not_available_text"), Localization::Translate("main_popup_ok")));
}

void DailyChallengeScreen::OnPlayClick() {
    // Copied first, so nothing of the screen is read once Close has run.
    const Engine::LocalDateTime date = curDate;
    Close();
    if (auto* application = SolitaireApplication::Instance())
        application->StartChallenge(date, "daily_challenge_screen");
}

void DailyChallengeScreen::OnBackClick() {
    // The action runs before the screen is told to close; OnPlayClick does not call it.
    if (Intent() && Intent()->BackAction)
        Intent()->BackAction();
    Close();
}

void DailyChallengeScreen::OnAndroidBackPressed() { OnBackClick(); }

void DailyChallengeScreen::OnClose() {
    UIScreen::OnClose();
    if (auto* application = SolitaireApplication::Instance())
        application->CheckSessionAndStartGame();
}
