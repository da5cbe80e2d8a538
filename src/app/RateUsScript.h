#pragma once

#include <functional>

// The one-time prompt asking the player to rate the game, offered after wins.
class RateUsScript {
public:
    RateUsScript() = delete;

    // Unforced, the first calls only count towards the prompt and no call after it shows it again; forced, it
    // shows whatever the count. completed runs at once when the prompt shows, not when it is answered. True when
    // it showed the prompt.
    static bool ShowIfNeeded(std::function<void()> completed, bool forced);
};
