#pragma once

#include "engine/Clock.h"

namespace Velmora {

// A moment together with the app's total pause time then, so an interval can be measured with or without the
// time the app spent in the background.
struct DateTimeWithPause {
    Engine::Clock::UtcTime Date{};
    float Pause = 0;

    // Now, with the lifecycle helper's total pause time (0 before the host object exists).
    static DateTimeWithPause UtcNow();

    // Seconds from Date to now; without the pause time, minus the pauses accrued since the stamp.
    float SecondsPassed(bool includePauseTime) const;
};

} // namespace Velmora
