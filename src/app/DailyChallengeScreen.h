#pragma once

#include <cstdint>
#include <vector>

#include "app/DailyChallengeScreenIntent.h"
#include "engine/CallbackList.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/ObjectHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "ui/UIScreen.h"

class DaysPicker;

// The daily-challenge calendar: one month of challenges with the solved days marked. The player picks a day up
// to today, moves between the months of a window that reaches back to the oldest challenge played, and starts
// the chosen day's challenge. A new screen starts on today every time it is opened.
class DailyChallengeScreen : public Velmora::UI::UIScreen<DailyChallengeScreenIntent> {
public:
    Engine::ObjectHandle<DaysPicker> daysPicker;
    Engine::ObjectHandle<Engine::UI::Label> monthText;
    // Solved days of the month shown over its number of days.
    Engine::ObjectHandle<Engine::UI::Label> solvedText;
    // Shown only when the move is allowed.
    Engine::ObjectHandle<Engine::GameObject> nextMonthButton;
    Engine::ObjectHandle<Engine::GameObject> prevMonthButton;
    // The selected day; its month is the month shown.
    Engine::LocalDateTime curDate;
    // How many months before the current one may be shown.
    int32_t MonthWindow = 11;

    void OnNextMonth();
    void OnPrevMonth();
    void OnPlayClick();
    void OnBackClick();
    void OnSelectDate(const Engine::LocalDateTime& date);
    // Tells the player that the day cannot be played.
    void OnSelectNonInteractable();

    // Whichever way the screen was popped, the game below goes on: resumed, or dealt when there is none.
    void OnClose() override;
    void OnAndroidBackPressed() override;

    // Runs handler on every click of button for as long as the screen lives.
    void Bind(Engine::UI::Button& button, void (DailyChallengeScreen::*handler)());

protected:
    void Awake() override;
    void OnScreenLoading() override;

private:
    // Whether the shown month may move by delta (1 or -1) months.
    bool CheckMonth(int delta) const;
    void MoveMonth(int delta);
    void UpdateScreen();
    void SetCurrentDate(const Engine::LocalDateTime& date);

    Engine::Subscription daySelected;
    std::vector<Engine::Subscription> clicks;
};
