#pragma once

#include <vector>

#include "engine/CallbackList.h"
#include "engine/Clock.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/ObjectHandle.h"

class DayCalendar;

// The calendar's month grid: day cells in reading order, the first column Sunday. A month needs up to 37 cells
// (6 leading empty ones and 31 days). Days after today are shown in the non-active colour and cannot be chosen.
class DaysPicker : public Engine::Component {
public:
    Engine::Color activeDayColor;
    Engine::Color nonActiveDayColor;
    std::vector<Engine::ObjectHandle<DayCalendar>> days;
    // A cell that may be played was chosen; its date.
    Engine::CallbackList<Engine::LocalDateTime> OnDaySelect;
    // Day 1 of the month shown.
    Engine::LocalDateTime currentMonth;

    // Fills the grid for the month of date; solved holds the day numbers whose challenge is solved.
    void InitForMonth(const Engine::LocalDateTime& date, const std::vector<int>& solved);
    // Highlights the cell of that date only.
    void SetDaySelected(const Engine::LocalDateTime& date);
    // A cell was tapped: empty cells and days after today are ignored.
    void OnDaySelected(DayCalendar& cell);

protected:
    void Start() override;
};
