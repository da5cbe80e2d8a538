#pragma once

#include <functional>

#include "engine/CallbackList.h"
#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/ObjectHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

// One day cell of the calendar's month grid: its day number, whether it is the selected day and whether its
// challenge is solved. A tap hands the cell to OnSelect, which the grid decides on.
class DayCalendar : public Engine::Component {
public:
    // 30 December 1899, the zero of the OLE automation date: the date of an empty cell.
    static Engine::LocalDateTime EmptyDate();

    Engine::ObjectHandle<Engine::UI::Label> dayLabel;
    Engine::ObjectHandle<Engine::UI::Image> selectedImage;
    Engine::ObjectHandle<Engine::UI::Image> clearedImage;
    // The cell's tap area; its clicks call OnClick.
    Engine::ObjectHandle<Engine::UI::Button> button;
    std::function<void(DayCalendar&)> OnSelect = [](DayCalendar&) {};
    Engine::LocalDateTime date = EmptyDate();

    void OnClick();

protected:
    void Awake() override;

private:
    Engine::Subscription click;
};
