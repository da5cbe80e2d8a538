#pragma once

// What the player chose in the new-game dialog; the numbers are the dialog's own.
enum class GameOptionsResult {
    Cancelled = 0,
    RandomDeck = 1,
    WinningDeck = 2,
    ReplayDeck = 3,
    DailyChallenge = 4,
};
