/*
 * Drives the daily calendar mostly through its own handlers and reads its state from the cells,
 * labels and buttons instead of from pictures. Where the date or the records matter, a test sets
 * them first, then opens the calendar over the game and chooses days, changes months, leaves or
 * plays. Closing and starting a game take effect over later frames, so the tests run frames before
 * they look, and hold the screen by a handle where it may be gone. The last test follows one won
 * challenge through the database back to the calendar and the statistics strip.
 */
#include "DailyCalendar.h"

#include <string>
#include <vector>

#include "app/DayCalendar.h"
#include "app/DaysPicker.h"
#include "app/common/DailyStatsPanel.h"
#include "app/common/UIManager.h"
#include "board/SolitaireSessionScript.h"
#include "engine/HeadlessNativeDialogs.h"
#include "engine/NativeDialogs.h"
#include "gamedata/Preferences.h"

namespace {

using Solitaire::Persistence::Preferences;

class DailyChallengeScreenTest : public DailyCalendar {
protected:
    static DaysPicker& Grid(DailyChallengeScreen& screen) { return *screen.daysPicker; }

    // Null when the grid shows another month. The year is compared too, so the same day and month
    // of another year does not match.
    static DayCalendar* CellOf(DailyChallengeScreen& screen, const Engine::LocalDateTime& date) {
        for (const auto& cell : Grid(screen).days) {
            if (cell->date.Year == date.Year && cell->date.Month == date.Month && cell->date.Day == date.Day)
                return cell.Get();
        }
        return nullptr;
    }

    // Gives cell indexes, whereas ClearedDays gives day numbers. In June 2026, with one empty cell
    // in front, day 15 has index 15; in January, with four, day 20 has index 23.
    static std::vector<int> SelectedCells(DailyChallengeScreen& screen) {
        std::vector<int> selected;
        for (size_t i = 0; i < Grid(screen).days.size(); ++i) {
            if (Grid(screen).days[i]->selectedImage->Object().ActiveSelf())
                selected.push_back(static_cast<int>(i));
        }
        return selected;
    }

    static std::vector<int> ClearedDays(DailyChallengeScreen& screen) {
        std::vector<int> cleared;
        for (const auto& cell : Grid(screen).days) {
            if (cell->clearedImage->Object().ActiveSelf())
                cleared.push_back(cell->date.Day);
        }
        return cleared;
    }

    static bool Shown(const Engine::ObjectHandle<Engine::GameObject>& button) { return button->ActiveSelf(); }

    // Moves back while the previous-month button shows; the number of moves.
    static int MonthsBack(DailyChallengeScreen& screen) {
        int moves = 0;
        // The limit ends the loop if the button stays shown; it lies well above the 54 moves of
        // the longest window tested.
        while (Shown(screen.prevMonthButton) && moves < 100) {
            screen.OnPrevMonth();
            ++moves;
        }
        return moves;
    }
};

struct MonthLayout {
    Engine::LocalDateTime Month;
    int FirstCell;
    int Days;
};

TEST_P(DailyChallengeScreenTest, TheGridStartsOnTheMonthsWeekdayAndLeavesTheOtherCellsEmptyAndDeaf) {
    SetToday(2026, 9, 15);
    DailyChallengeScreen& screen = Open();
    // 37 cells are enough for any month: at most 6 empty ones before a Saturday start, and 31
    // days.
    ASSERT_EQ(Grid(screen).days.size(), 37u);
    const MonthLayout months[] = {
        {Day(2025, 11, 1), 6, 30}, // a Saturday: the longest month of that start fills the last cell
        {Day(2026, 8, 1), 6, 31},
        {Day(2026, 2, 1), 0, 28}, // a Sunday
    };
    for (const MonthLayout& month : months) {
        SCOPED_TRACE(month.Month.Month);
        // Filling the grid directly passes by the month window, so a month can be laid out
        // whatever today is. It also has to drop the selection of 15 September made on opening, or
        // the check for no selected cells below would fail.
        Grid(screen).InitForMonth(month.Month, {});
        for (int i = 0; i < 37; ++i) {
            DayCalendar& cell = *Grid(screen).days[i];
            // The day this cell should hold, out of range for an empty one. For August 2026, which
            // starts in cell 6, cell 0 gives -5, cell 6 gives 1 and cell 36 gives 31.
            const int day = i - month.FirstCell + 1;
            if (day >= 1 && day <= month.Days) {
                EXPECT_EQ(cell.dayLabel->Text(), std::to_string(day)) << "cell " << i;
                EXPECT_EQ(cell.date.Day, day);
                EXPECT_EQ(cell.date.Month, month.Month.Month);
                continue;
            }
            EXPECT_EQ(cell.dayLabel->Text(), " ") << "cell " << i;
            EXPECT_EQ(cell.date.Year, 1899);
            EXPECT_FALSE(cell.clearedImage->Object().ActiveSelf());
            cell.OnClick();
            EXPECT_TRUE(SelectedCells(screen).empty()) << "an empty cell cannot be chosen";
        }
    }
}

struct DayChoice {
    Engine::LocalDateTime Today;
    Engine::LocalDateTime Tapped;
    bool Playable;
};

TEST_P(DailyChallengeScreenTest, DaysAfterTodayAreGreyAndRefusedWholeDatesCompared) {
    // Some rows fail if the year is left out of the comparison: 1 June 2027 would pass as earlier
    // than 15 June, and 20 December 2025 would be refused as later than 5 December.
    const DayChoice choices[] = {
        {Day(2026, 6, 15), Day(2026, 6, 16), false},
        {Day(2026, 6, 15), Day(2026, 6, 15), true},
        {Day(2026, 6, 15), Day(2026, 6, 1), true},
        {Day(2026, 6, 15), Day(2027, 6, 1), false},
        // Last year's month of the same name is all past, its later days too.
        {Day(2026, 12, 5), Day(2025, 12, 20), true},
        {Day(2026, 1, 1), Day(2025, 12, 31), true},
    };
    for (const DayChoice& choice : choices) {
        SCOPED_TRACE(::testing::Message()
                     << choice.Tapped.Year << "-" << choice.Tapped.Month << "-" << choice.Tapped.Day << " on "
                     << choice.Today.Month << "/" << choice.Today.Day);
        SetToday(choice.Today.Year, choice.Today.Month, choice.Today.Day);
        DailyChallengeScreen& screen = Open();
        Grid(screen).InitForMonth(choice.Tapped, {});
        DayCalendar* cell = CellOf(screen, choice.Tapped);
        ASSERT_TRUE(cell);
        const Engine::Color expected = choice.Playable ? Grid(screen).activeDayColor : Grid(screen).nonActiveDayColor;
        EXPECT_EQ(cell->dayLabel->Color.R, expected.R) << "the day's colour";
        cell->OnClick();
        EXPECT_EQ(cell->selectedImage->Object().ActiveSelf(), choice.Playable);
        EXPECT_EQ(screen.curDate.Day == choice.Tapped.Day && screen.curDate.Month == choice.Tapped.Month,
                  choice.Playable)
            << "the selected day";
        screen.Close();
        Run("wait 2\n");
    }
}

TEST_P(DailyChallengeScreenTest, ItOpensOnTodaySelectedWithTheNextMonthButtonHidden) {
    SetToday(2026, 6, 15);
    DailyChallengeScreen& screen = Open();
    EXPECT_EQ(screen.monthText->Text(), "June 2026");
    EXPECT_EQ(SelectedCells(screen), std::vector<int>{14 + 1}) << "June 2026 starts on a Monday";
    EXPECT_FALSE(Shown(screen.nextMonthButton));
    // The handler is called although its button is hidden, so the limit has to hold in the handler
    // too.
    screen.OnNextMonth();
    EXPECT_EQ(screen.curDate.Month, 6) << "no move past the current month";

    screen.OnPrevMonth();
    EXPECT_TRUE(Shown(screen.nextMonthButton));
    EXPECT_EQ(screen.curDate.Month, 5);
    EXPECT_EQ(screen.curDate.Day, 1) << "a move selects the first day";
    screen.OnNextMonth();
    EXPECT_EQ(screen.curDate.Month, 6);
    EXPECT_FALSE(Shown(screen.nextMonthButton));
}

struct WindowCase {
    std::optional<Engine::LocalDateTime> OldestRecord;
    int MonthsBack;
};

TEST_P(DailyChallengeScreenTest, TheMonthWindowIsElevenMonthsOrReachesTheOldestRecord) {
    // The rows with a record run from the newest to the oldest because records written by earlier
    // rows stay in the file. From June 2026, November 2025 is only 7 months back, so 11 stands;
    // March 2025 is 15 back and December 2021 is 54.
    const WindowCase cases[] = {
        {std::nullopt, 11},
        {Day(2025, 11, 30), 11},
        {Day(2025, 3, 10), 15},
        {Day(2021, 12, 31), 54},
    };
    for (const WindowCase& window : cases) {
        SetToday(2026, 6, 15);
        if (window.OldestRecord)
            Challenge(*window.OldestRecord, std::nullopt);
        DailyChallengeScreen& screen = Open();
        EXPECT_EQ(MonthsBack(screen), window.MonthsBack);
        screen.Close();
        Run("wait 2\n");
    }
}

TEST_P(DailyChallengeScreenTest, TheSolvedMarksAndCountAreTheWonChallengesOfTheMonthShown) {
    SetToday(2026, 1, 20);
    // Just the 3rd and the 7th count for January 2026: the 5th was lost, the 8th has no game, and
    // the other two wins lie in another month or year. Each finished game has its own id, as the
    // challenge refers to its game by it.
    Challenge(Day(2026, 1, 3), 11, true);
    Challenge(Day(2026, 1, 5), 12, false);
    Challenge(Day(2026, 1, 7), 13, true);
    Challenge(Day(2026, 1, 8), std::nullopt);
    Challenge(Day(2025, 12, 25), 14, true);
    Challenge(Day(2025, 1, 9), 15, true); // the same month a year before
    DailyChallengeScreen& screen = Open();
    EXPECT_EQ(ClearedDays(screen), (std::vector<int>{3, 7}));
    EXPECT_EQ(screen.solvedText->Text(), "2/31");
    screen.OnPrevMonth();
    EXPECT_EQ(ClearedDays(screen), std::vector<int>{25});
    EXPECT_EQ(screen.solvedText->Text(), "1/31");
}

// Opened from the daily win screen, the back action starts a new game; the close step then finds the board.
TEST_P(DailyChallengeScreenTest, LeavingRunsTheBackActionFirstThenTheGameGoesOnByButtonAndByKey) {
    auto& application = *SolitaireApplication::Instance();
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "back key" : "back button");
        // With no session at the start, one found later must come from leaving: the back action
        // here only records and starts nothing.
        if (application.session)
            application.session->Object().Destroy();
        Run("wait 1\n");
        std::vector<std::string> steps;
        DailyChallengeScreen& screen = Open([&] {
            // Both must hold at the call: the calendar is still the top screen, and the close step
            // has not yet made a session.
            const bool onTop = dynamic_cast<DailyChallengeScreen*>(application.Navigation->Stack().back().Get());
            steps.push_back(onTop && !application.session ? "back action on the open calendar" : "back action late");
        });
        // Once the calendar is destroyed the reference is no longer valid; the handle turns false
        // instead.
        const Engine::ObjectHandle<DailyChallengeScreen> opened(screen);
        if (byKey)
            Run("key escape\n");
        else
            screen.OnBackClick();
        Run("wait 30\n");
        EXPECT_EQ(steps, std::vector<std::string>{"back action on the open calendar"});
        EXPECT_FALSE(opened) << "the calendar is closed";
        EXPECT_TRUE(application.session) << "the close step dealt or resumed a game";
    }
}

TEST_P(DailyChallengeScreenTest, PlayClosesTheCalendarAndStartsTheChosenDaysChallenge) {
    SetToday(2026, 1, 20);
    DailyChallengeScreen& screen = Open();
    const Engine::ObjectHandle<DailyChallengeScreen> opened(screen);
    screen.OnPrevMonth();
    CellOf(screen, Day(2025, 12, 24))->OnClick();
    screen.OnPlayClick();
    Run("wait 30\n");
    EXPECT_FALSE(opened);
    EXPECT_EQ(Preferences::Instance().GameInfo(), Preferences::GameType::DailyChallenge);
    EXPECT_EQ(Preferences::Instance().PlayingDaily(), "12/24/25");
    ASSERT_TRUE(SolitaireApplication::Instance()->session);
    const auto daily = Solitaire::Persistence::Entities::DailyChallenge::GetDailyChallenge(Day(2025, 12, 24));
    EXPECT_EQ(SolitaireApplication::Instance()->session->Game()->Deck.SerializeToString(),
              Preferences::Instance().DealThreeCards() ? daily->Deck3 : daily->Deck);
}

TEST_P(DailyChallengeScreenTest, ADayThatCannotBePlayedIsExplainedInTheSystemsMessage) {
    DailyChallengeScreen& screen = Open();
    screen.OnSelectNonInteractable();
    // Runs what is queued for the main thread, since no frame is run between the call and the
    // check.
    Engine::MainThread::Pump();
    const auto& shown = dynamic_cast<Engine::HeadlessNativeDialogs&>(Engine::NativeDialogs::Current()).Shown;
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Title, "Daily Challenge");
    EXPECT_EQ(shown[0].Message, "This challenge is not available yet. Come back on its day!");
}

// The whole way: the calendar starts the day, the game is won, and the calendar and the strip read it back.
TEST_P(DailyChallengeScreenTest, TheFirstChallengeWonFromTheCalendarReadsSolvedThereAndInTheStripAsOneAndAStreakOfOne) {
    SetToday(2026, 1, 20);
    auto& application = *SolitaireApplication::Instance();
    application.CheckSessionAndStartGame();
    Settle();
    DailyChallengeScreen& first = Open();
    first.OnPlayClick();
    // Settled before the win, so that the started game already has the id assigned by the file
    // when the win is saved. The same step after the win lets the new calendar read the finished
    // game.
    Settle();
    application.session->game->TriggerGameWon();
    Settle();

    DailyChallengeScreen& again = Open();
    EXPECT_EQ(ClearedDays(again), std::vector<int>{20});
    EXPECT_EQ(again.solvedText->Text(), "1/31");
    // As when the win screen closes and the game screen comes back.
    UIManager::Instance()->ShowDailyStats();
    // The second calendar is still open on top, so the game screen with the strip is the one at
    // the bottom of the stack.
    auto* panel = application.Navigation->Stack().front()->GetComponentInChildren<DailyStatsPanel>(true);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->dateText->Text(), "01/20/26");
    EXPECT_EQ(panel->challengesCountText->Text(), "1");
    EXPECT_EQ(panel->streakCountText->Text(), "1");
}

INSTANTIATE_TEST_SUITE_P(Screens, DailyChallengeScreenTest, testing::Values(Size{720, 1280}), SizeName);

} // namespace
