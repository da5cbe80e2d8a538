#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The game's remote settings. The four interstitial cool-down values are read once, on the first use of any
// of these properties, and keep that value for the run; the others read the remote configuration at every
// call. No key has an explicit default: a key in neither the fetched settings nor the built-in defaults
// gives 0, false or none.
class SolitaireConfig {
public:
    SolitaireConfig() = delete;

    // Hours after install without interstitials.
    static float NoAdPeriod();
    // Below this many finished games the transition cool-down applies.
    static float NumGames();
    // Minutes.
    static float CooldownTransition();
    // Minutes.
    static float CooldownSteadyState();

    static bool AllowShuffle();
    // "free" or "rewarded".
    static std::optional<std::string> ShuffleGroup();
    static float ShuffleHelpChance();
    static bool CrossPromoEnabled();
    static int32_t CrossPromoCooldownInMinutes();
    static int32_t SeasonalThemesFeature();
    static std::optional<std::string> WinnableDeckType();
    static int32_t LastThreeCards();
    static int32_t NotificationsGroupsCount();
};
