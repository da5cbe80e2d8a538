/*
 * Serves the game's remote settings along two paths. Four cool-down numbers come out of a
 * function-local static that is filled once, while the others go through a helper that first makes
 * sure this static is filled and then hands back the live remote configuration. Whichever getter
 * runs first therefore fixes the four values.
 */
#include "app/common/SolitaireConfig.h"

#include "platform/config/RemoteConfig.h"
#include "platform/core/SDKCore.h"

namespace {

struct OnceRead {
    float NoAdPeriod = 0.0f;
    float NumGames = 0.0f;
    float CooldownTransition = 0.0f;
    float CooldownSteadyState = 0.0f;
};

// Read on the first use of the class: a later fetch changes these only at the next start.
const OnceRead& Values() {
    Velmora::RemoteConfig& remote = Velmora::SDKCore::RemoteConfig();
    // The values are matched to the fields by position, so this list must keep the order of
    // OnceRead; all four are floats and a swap would compile unnoticed.
    static const OnceRead values{remote.GetFloat("no_ad_period"), remote.GetFloat("num_games"),
                                 remote.GetFloat("cooldown_transition"), remote.GetFloat("cooldown_steady_state")};
    return values;
}

// Every property counts as a use of the class.
Velmora::RemoteConfig& Config() {
    // Called just for its effect: without it the four values would be read at their own first use,
    // perhaps after a later fetch.
    Values();
    return Velmora::SDKCore::RemoteConfig();
}

} // namespace

float SolitaireConfig::NoAdPeriod() { return Values().NoAdPeriod; }

float SolitaireConfig::NumGames() { return Values().NumGames; }

float SolitaireConfig::CooldownTransition() { return Values().CooldownTransition; }

float SolitaireConfig::CooldownSteadyState() { return Values().CooldownSteadyState; }

bool SolitaireConfig::AllowShuffle() { return Config().GetBool("allow_shuffle"); }

std::optional<std::string> SolitaireConfig::ShuffleGroup() { return Config().GetString("shuffle_group"); }

float SolitaireConfig::ShuffleHelpChance() { return Config().GetFloat("shuffle_help_chance"); }

bool SolitaireConfig::CrossPromoEnabled() { return Config().GetBool("cross_promo_enabled"); }

int32_t SolitaireConfig::CrossPromoCooldownInMinutes() { return Config().GetInt("cross_promo_cooldown"); }

int32_t SolitaireConfig::SeasonalThemesFeature() { return Config().GetInt("seasonal_themes_feature"); }

std::optional<std::string> SolitaireConfig::WinnableDeckType() { return Config().GetString("Winnable_Seed"); }

int32_t SolitaireConfig::LastThreeCards() { return Config().GetInt("LastThreeCards"); }

int32_t SolitaireConfig::NotificationsGroupsCount() { return Config().GetInt("notifications_groups_count"); }
