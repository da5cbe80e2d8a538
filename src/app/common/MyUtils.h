#pragma once

#include <chrono>
#include <cstdint>
#include <string_view>

#include "engine/Clock.h"

// Screen shape and Unix time helpers, and the deck of a deal that plays out easily.
class MyUtils {
public:
    static constexpr Engine::Clock::UtcTime UnixDefaultUtcTime{};
    static constexpr std::string_view UltraEasyDeck =
        "14:0,3:0,2:0,3:1,2:1,14:1,4:2,3:2,2:2,14:2,5:3,4:3,3:3,2:3,14:3,6:0,5:2,5:1,4:1,5:0,4:0,7:3,7:2,7:1,7:0,6:3,"
        "6:2,6:1,13:0,13:1,13:2,13:3,12:0,12:1,12:2,12:3,11:0,11:1,11:2,11:3,10:0,10:1,10:2,10:3,9:0,9:1,9:2,9:3,8:0,"
        "8:1,8:2,8:3";

    // The screen's long side over its short side, in either orientation (never below 1).
    static float AspectRatio();
    static bool IsUltraWideScreen() { return AspectRatio() > 1.99f; }

    static Engine::Clock::UtcTime UnixTimeToUtcDateTime(int64_t unixTime) {
        return UnixDefaultUtcTime + std::chrono::seconds(unixTime);
    }
    // Whole seconds, truncated toward zero.
    static int64_t UtcDateTimeToUnixTime(Engine::Clock::UtcTime time) {
        return std::chrono::duration_cast<std::chrono::seconds>(time - UnixDefaultUtcTime).count();
    }
};
