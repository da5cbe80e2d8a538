#pragma once

#include <string>

#include "engine/Clock.h"

namespace Velmora {

class VelmoraDateTimeExtensions {
public:
    VelmoraDateTimeExtensions() = delete;

    // Year x 12 + month: the difference of two values counts calendar months.
    static int TotalMonth(const Engine::LocalDateTime& date);
    // Day 1 of the date's month at 00:00, with its day of the week.
    static Engine::LocalDateTime FirstDayOfMonth(const Engine::LocalDateTime& date);
    // "yyyy-MM-dd".
    static std::string ToISODateString(const Engine::LocalDateTime& date);
};

} // namespace Velmora
