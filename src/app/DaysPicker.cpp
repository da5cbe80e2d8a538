/*
 * Lays a month out over a fixed list of day cells and turns taps on them into OnDaySelect events.
 * Start routes the cells' taps here, InitForMonth gives each cell its date and marks, and
 * OnDaySelected checks that date before passing it on. Filling a month clears the highlight, so
 * SetDaySelected has to come after InitForMonth.
 */
#include "app/DaysPicker.h"

#include <algorithm>
#include <string>

#include "app/DayCalendar.h"
#include "engine/GameObject.h"
#include "lib/CalendarDays.h"

namespace {

// The year takes part, so no day of last year's month of the same name counts as still to come.
bool IsAfterToday(const Engine::LocalDateTime& date) { return Lib::IsEarlierDay(Engine::Clock::LocalNow(), date); }

// An empty handle is skipped, so a cell may lack either mark.
template <class Graphic>
void SetShown(const Engine::ObjectHandle<Graphic>& graphic, bool shown) {
    if (graphic)
        graphic->Object().SetActive(shown);
}

} // namespace

void DaysPicker::Start() {
    for (const Engine::ObjectHandle<DayCalendar>& cell : days) {
        if (cell)
            cell->OnSelect = [this](DayCalendar& tapped) { OnDaySelected(tapped); };
    }
}

void DaysPicker::InitForMonth(const Engine::LocalDateTime& date, const std::vector<int>& solved) {
    // Passing day 1 through MidnightAfter fills in DayOfWeek, which sets the number of leading
    // empty cells.
    currentMonth = Lib::MidnightAfter({.Year = date.Year, .Month = date.Month, .Day = 1});
    const int count = Lib::DaysInMonth(date.Year, date.Month);
    const int leading = currentMonth.DayOfWeek;
    for (int i = 0; i < static_cast<int>(days.size()); ++i) {
        DayCalendar* cell = days[i].Get();
        if (!cell)
            continue;
        // In a 30-day month that starts on a Wednesday, leading is 3: cell 3 gets day 1, cell 32
        // gets day 30, and cells 0 to 2 and 33 onwards stay empty.
        const int day = i - leading + 1;
        const bool inMonth = i >= leading && i < count + leading;
        cell->date = inMonth ? Lib::MidnightAfter(currentMonth, day - 1) : DayCalendar::EmptyDate();
        SetShown(cell->selectedImage, false);
        SetShown(cell->clearedImage, inMonth && std::ranges::find(solved, day) != solved.end());
        if (cell->dayLabel) {
            cell->dayLabel->SetText(inMonth ? std::to_string(day) : " ");
            cell->dayLabel->Color = IsAfterToday(cell->date) ? nonActiveDayColor : activeDayColor;
        }
    }
}

void DaysPicker::SetDaySelected(const Engine::LocalDateTime& date) {
    for (const Engine::ObjectHandle<DayCalendar>& cell : days) {
        if (cell)
            SetShown(cell->selectedImage, Lib::DaysOf(cell->date) == Lib::DaysOf(date));
    }
}

void DaysPicker::OnDaySelected(DayCalendar& cell) {
    // Empty cells carry a date of 1899.
    if (cell.date.Year < currentMonth.Year - 1 || IsAfterToday(cell.date))
        return;
    // The highlight moves before the event is raised, so listeners find the grid already showing
    // the new day.
    SetDaySelected(cell.date);
    OnDaySelect.Raise(cell.date);
}
