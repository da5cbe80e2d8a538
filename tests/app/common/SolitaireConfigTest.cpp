/*
 * Checks how SolitaireConfig reads values fetched into the remote configuration: the cooldown
 * values freeze at their first read, the other settings tested follow each fetch, and a missing
 * key gives an empty or zero value.
 */
#include <gtest/gtest.h>

#include "app/common/SolitaireConfig.h"
#include "platform/config/RemoteConfig.h"
#include "platform/core/SDKCore.h"

namespace {

class SolitaireConfigTest : public testing::Test {
protected:
    // The configuration belongs to the shared SDKCore, so fetched values would otherwise reach the
    // next test.
    void TearDown() override { Velmora::SDKCore::UnitTestCleanup(); }

    static void Fetch(const Lib::Json& settings) { Velmora::SDKCore::RemoteConfig().NewValuesFetched(settings); }
};

TEST_F(SolitaireConfigTest, CooldownValuesKeepTheirFirstReadForTheRun) {
    const float noAdPeriod = SolitaireConfig::NoAdPeriod();
    const float numGames = SolitaireConfig::NumGames();
    // Adding 5 to what was read first makes the fetched values differ from it, whatever the
    // defaults are.
    Fetch({{"no_ad_period", noAdPeriod + 5}, {"num_games", numGames + 5}});
    EXPECT_EQ(SolitaireConfig::NoAdPeriod(), noAdPeriod);
    EXPECT_EQ(SolitaireConfig::NumGames(), numGames);
}

TEST_F(SolitaireConfigTest, OtherSettingsFollowEveryFetch) {
    Fetch({{"allow_shuffle", true},
           {"shuffle_group", "rewarded"},
           {"shuffle_help_chance", 0.25},
           {"cross_promo_cooldown", 30},
           {"Winnable_Seed", "bank"}});
    EXPECT_TRUE(SolitaireConfig::AllowShuffle());
    EXPECT_EQ(SolitaireConfig::ShuffleGroup(), "rewarded");
    EXPECT_FLOAT_EQ(SolitaireConfig::ShuffleHelpChance(), 0.25f);
    EXPECT_EQ(SolitaireConfig::CrossPromoCooldownInMinutes(), 30);
    EXPECT_EQ(SolitaireConfig::WinnableDeckType(), "bank");
    // A second fetch must replace the value already read above.
    Fetch({{"allow_shuffle", false}});
    EXPECT_FALSE(SolitaireConfig::AllowShuffle());
}

// Nothing is fetched here: texts come back as nullopt, not as an empty string.
TEST_F(SolitaireConfigTest, MissingKeysGiveTheTypesZeroValue) {
    EXPECT_EQ(SolitaireConfig::ShuffleGroup(), std::nullopt);
    EXPECT_EQ(SolitaireConfig::WinnableDeckType(), std::nullopt);
    EXPECT_FALSE(SolitaireConfig::CrossPromoEnabled());
    EXPECT_EQ(SolitaireConfig::SeasonalThemesFeature(), 0);
    EXPECT_EQ(SolitaireConfig::LastThreeCards(), 0);
    EXPECT_EQ(SolitaireConfig::NotificationsGroupsCount(), 0);
}

} // namespace
