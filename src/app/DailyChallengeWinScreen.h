#pragma once

#include <functional>

#include "app/WinScreen.h"
#include "engine/ObjectHandle.h"
#include "engine/ui/Label.h"
#include "lib/LocalDateTime.h"

// The win screen of a daily challenge: the month's solved days beside the figures, and the ways on to the
// calendar or to the nearest unsolved challenge.
class DailyChallengeWinScreen : public WinScreen {
public:
    // "12/31": solved days of the challenge's month over the days it has.
    Engine::ObjectHandle<Engine::UI::Label> solvedDaysLabel;
    // " December, 26".
    Engine::ObjectHandle<Engine::UI::Label> dateLabel;

    void OnCalendarButtonClick();
    void OnNewDailyChallengeGameClick();

    // The unsolved day nearest to played: each step first tries one day later, up to today, then one day
    // earlier. Days before the first challenge have no record, so they count as unsolved and end the search.
    static Lib::LocalDateTime NextUnsolvedChallenge(const Lib::LocalDateTime& played, const Lib::LocalDateTime& today,
                                                    const std::function<bool(const Lib::LocalDateTime&)>& isSolved);

protected:
    void OnScreenLoading() override;
};
