/*
 * Fills in the solved count and date on a daily win and leads on to the calendar or another
 * challenge. The challenge just played is not handed over; it is read from the stored preferences,
 * both when the screen loads and when the player asks for a new challenge. Loading leaves the
 * labels as they are if no date can be read, while the new-challenge button falls back to today.
 */
#include "app/DailyChallengeWinScreen.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "app/DailyChallengeScreen.h"
#include "app/SolitaireApplication.h"
#include "engine/Clock.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "gamedata/Preferences.h"
#include "lib/CalendarDays.h"
#include "lib/TextForms.h"
#include "records/DailyChallenge.h"
#include "ui/INavigation.h"

using Lib::LocalDateTime;
using Solitaire::Persistence::Preferences;
using Solitaire::Persistence::Entities::DailyChallenge;

namespace {

// The endings of the month translation keys, indexed by month number minus one.
constexpr std::array<const char*, 12> MonthNames{"january", "february", "march",     "april",   "may",      "june",
                                                 "july",    "august",   "september", "october", "november", "december"};

// Reads the played day from the preferences. Text that does not parse is logged and gives an empty
// result, so each caller has to cope with having no date.
std::optional<LocalDateTime> PlayedChallenge() {
    const std::string text = Preferences::Instance().PlayingDaily();
    std::optional<LocalDateTime> date = Lib::ParseShortDate(text);
    if (!date)
        Engine::Log::Error(fmt::format("The daily challenge played is no date: \"{}\"", text));
    return date;
}

} // namespace

void DailyChallengeWinScreen::OnScreenLoading() {
    WinScreen::OnScreenLoading();
    const std::optional<LocalDateTime> date = PlayedChallenge();
    if (!date)
        return;
    if (solvedDaysLabel)
        solvedDaysLabel->SetText(fmt::format("{}/{}", DailyChallenge::CheckMonthSolved(*date).size(),
                                             Lib::DaysInMonth(date->Year, date->Month)));
    if (dateLabel) {
        // Month runs from 1 to 12 and the array from 0, so month 12 gives index 11 and the key
        // "main_daily_december".
        const std::string month = Engine::LocalizationManager::GetTranslation(
            std::string("main_daily_") + MonthNames[static_cast<size_t>(date->Month - 1)]);
        dateLabel->SetText(fmt::format(" {}, {}", month, date->Day));
    }
}

// Walks outwards from the played day, which is itself never tested. With the 10th played, today
// the 12th, and the 11th and 9th solved, it tries the 11th, the 9th and then the 12th, which it
// returns.
LocalDateTime
DailyChallengeWinScreen::NextUnsolvedChallenge(const LocalDateTime& played, const LocalDateTime& today,
                                               const std::function<bool(const LocalDateTime&)>& isSolved) {
    LocalDateTime forward = Lib::MidnightAfter(played);
    LocalDateTime backward = forward;
    for (;;) {
        // Once forward has reached today it stays there, and only the backward side goes on.
        if (Lib::IsEarlierDay(forward, today)) {
            forward = Lib::MidnightAfter(forward, 1);
            if (!isSolved(forward))
                return forward;
        }
        backward = Lib::MidnightAfter(backward, -1);
        if (!isSolved(backward))
            return backward;
    }
}

void DailyChallengeWinScreen::OnCalendarButtonClick() {
    // The handle is copied before Close, so the push below does not read a member of a screen that
    // has been closed.
    const Engine::ObjectHandle<Velmora::UI::INavigation> navigation = Navigation;
    Close();
    if (!navigation)
        return;
    auto intent = std::make_shared<DailyChallengeScreenIntent>();
    intent->BackAction = [] {
        if (auto* application = SolitaireApplication::Instance())
            application->StartGameRandomDeck("calendar_back_action");
    };
    navigation->Push<DailyChallengeScreen>(intent);
}

void DailyChallengeWinScreen::OnNewDailyChallengeGameClick() {
    const LocalDateTime today = Engine::Clock::LocalNow();
    // When the fallback makes today the starting day, nothing lies ahead and the search begins
    // with yesterday.
    const LocalDateTime target =
        NextUnsolvedChallenge(PlayedChallenge().value_or(today), today,
                              [](const LocalDateTime& day) { return DailyChallenge::CheckSolved(day); });
    if (auto* application = SolitaireApplication::Instance())
        application->StartChallenge(target, "daily_challenge_win_screen");
    Close();
}
