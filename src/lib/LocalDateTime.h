#pragma once

namespace Lib {

// A calendar date and time of day in some zone, as the clock gives it and the stored date forms hold it.
struct LocalDateTime {
    int Year = 1970;
    int Month = 1; // 1-12
    int Day = 1;   // 1-31
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int Millisecond = 0;
    int DayOfWeek = 4; // 0 = Sunday
};

} // namespace Lib
