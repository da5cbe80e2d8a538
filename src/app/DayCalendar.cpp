/*
 * Passes a click on a day cell's button to OnSelect along with the cell itself, and supplies the
 * date that marks a cell as empty.
 */
#include "app/DayCalendar.h"

Engine::LocalDateTime DayCalendar::EmptyDate() {
    Engine::LocalDateTime date;
    date.Year = 1899;
    date.Month = 12;
    date.Day = 30;
    date.DayOfWeek = 6;
    return date;
}

void DayCalendar::Awake() {
    if (button)
        click = button->OnClick.Add([this] { OnClick(); });
}

void DayCalendar::OnClick() { OnSelect(*this); }
