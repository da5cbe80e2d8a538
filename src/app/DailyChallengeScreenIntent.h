#pragma once

#include <functional>

// How the daily calendar was opened: BackAction runs when the player leaves it with the back button or the
// back key (none when opened from the game).
struct DailyChallengeScreenIntent {
    std::function<void()> BackAction;
};
