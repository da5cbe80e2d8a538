/*
 * Checks the saved settings of Preferences, their defaults, stored form and change events, and the
 * CachedValue wrapper. Values go in through setters and are checked in PlayerPrefs under their
 * keys, or are planted there and read back through getters, so key names and stored formats are
 * fixed by these tests. Preferences is a single shared instance, so the tests that expect defaults
 * or an absent key need a store that holds nothing from an earlier test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/PlayerPrefs.h"
#include "gamedata/CachedValue.h"
#include "gamedata/Preferences.h"

namespace {

using Engine::PlayerPrefs;
using Solitaire::Persistence::Preferences;
using ScoreType = Preferences::ScoreType;

// Short access to the shared instance; what one call changes, the next one sees.
Preferences& P() { return Preferences::Instance(); }

TEST(PreferencesTest, FreshInstallReadsTheDefaults) {
    // Counts from 1 on a fresh install, unlike the scores below, which start at 0.
    EXPECT_EQ(P().WinsSinceRateUsRequest(), 1);
    EXPECT_EQ(P().CardBack(), "");
    EXPECT_EQ(P().CardFront(), "");
    EXPECT_EQ(P().TableBackground(), "");
    EXPECT_FALSE(P().ClassicMode());
    EXPECT_TRUE(P().SoundEnabled());
    EXPECT_TRUE(P().ShowWinAnimation());
    EXPECT_FALSE(P().DealThreeCards());
    EXPECT_FALSE(P().LeftHandMode());
    EXPECT_TRUE(P().AutoplayOnTap());
    EXPECT_TRUE(P().AllowUndo());
    EXPECT_FALSE(P().EnableTimer());
    EXPECT_FALSE(P().LastThreeCards());
    EXPECT_FALSE(P().VegasScoring());
    EXPECT_FALSE(P().CumulativeVegasScoring());
    EXPECT_EQ(P().CumulativeScore(), 0);
    EXPECT_EQ(P().LastGameScore(), 0);
    EXPECT_EQ(P().LastGameScoreType(), ScoreType::None);
    EXPECT_FALSE(P().SaveCumulativeScore());
    EXPECT_EQ(P().PlayingDaily(), "");
    EXPECT_EQ(P().GameInfo(), Preferences::GameType::Random);
    EXPECT_EQ(P().GameUi(), 0);
    EXPECT_FALSE(P().PermanentShuffleButtonSurfacing());
    EXPECT_TRUE(P().BannerEnabled());
}

// Ties a setting's key in PlayerPrefs to its getter and setter, so one loop can check them all
// alike.
struct BoolSetting {
    std::string Key;
    std::function<bool()> Get;
    std::function<void(bool)> Set;
};

// The keys are spelled out here rather than taken from Preferences, so renaming a stored key fails
// the test instead of silently losing players' settings. A boolean setting is covered by that loop
// only if it has an entry here.
std::vector<BoolSetting> BoolSettings() {
    return {
        {"ClassicMode", [] { return P().ClassicMode(); }, [](bool v) { P().SetClassicMode(v); }},
        {"SoundEnabled", [] { return P().SoundEnabled(); }, [](bool v) { P().SetSoundEnabled(v); }},
        {"ShowWinAnimation", [] { return P().ShowWinAnimation(); }, [](bool v) { P().SetShowWinAnimation(v); }},
        {"DealThreeCards", [] { return P().DealThreeCards(); }, [](bool v) { P().SetDealThreeCards(v); }},
        {"LeftHandMode", [] { return P().LeftHandMode(); }, [](bool v) { P().SetLeftHandMode(v); }},
        {"AllowUndo", [] { return P().AllowUndo(); }, [](bool v) { P().SetAllowUndo(v); }},
        {"EnableTimer", [] { return P().EnableTimer(); }, [](bool v) { P().SetEnableTimer(v); }},
        {"LastThreeCards", [] { return P().LastThreeCards(); }, [](bool v) { P().SetLastThreeCards(v); }},
        {"VegasScoring", [] { return P().VegasScoring(); }, [](bool v) { P().SetVegasScoring(v); }},
        {"CumulativeVegasScoring", [] { return P().CumulativeVegasScoring(); },
         [](bool v) { P().SetCumulativeVegasScoring(v); }},
        {"SaveCumulativeScore", [] { return P().SaveCumulativeScore(); },
         [](bool v) { P().SetSaveCumulativeScore(v); }},
        {"PermanentShuffleButtonSurfacing", [] { return P().PermanentShuffleButtonSurfacing(); },
         [](bool v) { P().SetPermanentShuffleButtonSurfacing(v); }},
        {"BannerEnabled", [] { return P().BannerEnabled(); }, [](bool v) { P().SetBannerEnabled(v); }},
    };
}

TEST(PreferencesTest, BooleansAreStoredAsOneAndZeroAndOnlyOneReadsTrue) {
    for (const auto& setting : BoolSettings()) {
        setting.Set(true);
        // The fallback of -1 tells a missing key apart from a stored 0.
        EXPECT_EQ(PlayerPrefs::GetInt(setting.Key, -1), 1) << setting.Key;
        EXPECT_TRUE(setting.Get()) << setting.Key;
        setting.Set(false);
        EXPECT_EQ(PlayerPrefs::GetInt(setting.Key, -1), 0) << setting.Key;
        EXPECT_FALSE(setting.Get()) << setting.Key;
        // Values other than 0 and 1 can only be planted directly. A getter that tested for
        // non-zero would read both of these as true.
        for (const int stored : {2, -1}) {
            PlayerPrefs::SetInt(setting.Key, stored);
            EXPECT_FALSE(setting.Get()) << setting.Key << " " << stored;
        }
    }
}

TEST(PreferencesTest, SettersRaiseTheirChangeEventsEvenWithoutChange) {
    std::vector<std::string> raised;
    std::vector<Engine::Subscription> subscriptions;
    // Adds a callback that records the event's name and keeps its subscription until the test
    // ends. The name is captured by copy, because the string made from the literal is gone once
    // watch returns; raised outlives the calls and is captured by reference.
    const auto watch = [&](Engine::CallbackList<>& event, const std::string& name) {
        subscriptions.push_back(event.Add([&raised, name] { raised.push_back(name); }));
    };
    // Watched but not set below, so its name must not turn up in the list.
    watch(P().LeftHandModeChanged, "LeftHandMode");
    watch(P().CardBackChanged, "CardBack");
    watch(P().CardFrontChanged, "CardFront");
    watch(P().TableBackgroundChanged, "TableBackground");
    watch(P().SoundEnabledChanged, "SoundEnabled");
    watch(P().ShowWinAnimationChanged, "ShowWinAnimation");
    watch(P().AllowUndoChanged, "AllowUndo");
    watch(P().EnableTimerChanged, "EnableTimer");

    // These four write the value that is already the default, and each still raises its event.
    P().SetSoundEnabled(true);
    P().SetShowWinAnimation(true);
    P().SetAllowUndo(true);
    P().SetEnableTimer(false);
    P().SetCardBack("Back2");
    P().SetCardFront("Front1");
    P().SetTableBackground("Green");
    // None of these three settings has a watched event of its own. Together they add the last two
    // entries, CardBack and TableBackground, and leave CardFront alone.
    P().SetClassicMode(true);
    P().SetDealThreeCards(true);
    P().SetVegasScoring(true);
    EXPECT_EQ(raised,
              (std::vector<std::string>{"SoundEnabled", "ShowWinAnimation", "AllowUndo", "EnableTimer", "CardBack",
                                        "CardFront", "TableBackground", "CardBack", "TableBackground"}));
}

TEST(PreferencesTest, LeftHandModeWritesAndRaisesOnlyOnChange) {
    int raised = 0;
    const auto subscription = P().LeftHandModeChanged.Add([&raised] { ++raised; });
    // False is already the default, so nothing is written and the key stays absent.
    P().SetLeftHandMode(false);
    EXPECT_FALSE(PlayerPrefs::HasKey("LeftHandMode"));
    EXPECT_EQ(raised, 0);
    P().SetLeftHandMode(true);
    // The repeated call changes nothing, so the count stays at 1.
    P().SetLeftHandMode(true);
    EXPECT_TRUE(P().LeftHandMode());
    EXPECT_EQ(raised, 1);
}

TEST(PreferencesTest, LookNamesAreStoredByNameAndBlankNamesReadEmpty) {
    P().SetCardBack("Ocean");
    EXPECT_EQ(PlayerPrefs::GetString("CardBackgroundName"), "Ocean");
    EXPECT_EQ(P().CardBack(), "Ocean");
    // Two spaces planted in the store count as no name, and the getter returns an empty string.
    PlayerPrefs::SetString("CardFrontName", "  ");
    EXPECT_EQ(P().CardFront(), "");
    P().SetTableBackground("Felt");
    EXPECT_EQ(PlayerPrefs::GetString("TableBackgroundName"), "Felt");
}

TEST(PreferencesTest, LastGameScoreTypeIsStoredAsItsJsonNumber) {
    // The enum is stored as text holding its number: Vegas is "2" and VegasCumulative, further
    // down, is "3".
    P().SetLastGameScoreType(ScoreType::Vegas);
    EXPECT_EQ(PlayerPrefs::GetString("LastGameScoreType"), "2");
    EXPECT_EQ(P().LastGameScoreType(), ScoreType::Vegas);
    // Text that does not parse, a quoted name, numbers outside the enum, an empty string, a
    // boolean and a fraction all fall back to None, so damaged data does not stop the read.
    for (const char* stored : {"abc", "\"Vegas\"", "7", "-1", "", "true", "2.5"}) {
        PlayerPrefs::SetString("LastGameScoreType", stored);
        EXPECT_EQ(P().LastGameScoreType(), ScoreType::None) << stored;
    }
    PlayerPrefs::SetString("LastGameScoreType", "3");
    EXPECT_EQ(P().LastGameScoreType(), ScoreType::VegasCumulative);
}

TEST(PreferencesTest, StatusWritesDailyTextAndGameType) {
    // One call writes two settings: the daily text, kept exactly as given, and the game type,
    // stored as the integer 3.
    P().SetStatus("03/07/26", Preferences::GameType::DailyChallenge);
    EXPECT_EQ(P().PlayingDaily(), "03/07/26");
    EXPECT_EQ(P().GameInfo(), Preferences::GameType::DailyChallenge);
    EXPECT_EQ(PlayerPrefs::GetInt("GameInfo"), 3);
    EXPECT_EQ(Preferences::GameTypeName.at(Preferences::GameType::Winnable), "Winnable Deck");
    EXPECT_EQ(Preferences::GameTypeName.at(Preferences::GameType::Random), "Random Deck");
    EXPECT_EQ(Preferences::GameTypeName.at(Preferences::GameType::DailyChallenge), "Daily Challenge");
}

TEST(PreferencesTest, NumbersReadBackAsWritten) {
    P().SetWinsSinceRateUsRequest(4);
    // A negative score has to survive the round trip.
    P().SetCumulativeScore(-42);
    P().SetLastGameScore(17);
    P().SetGameUi(1);
    EXPECT_EQ(P().WinsSinceRateUsRequest(), 4);
    EXPECT_EQ(P().CumulativeScore(), -42);
    EXPECT_EQ(P().LastGameScore(), 17);
    EXPECT_EQ(P().GameUi(), 1);
}

TEST(CachedValueTest, LoadsOnceAndSavesEveryWrite) {
    using Solitaire::Scripts::Utilities::CachedValue;
    CachedValue<bool> shown("IsShufflePopupWasShowed", false);
    EXPECT_FALSE(shown.Value());
    shown.SetValue(true);
    // A second object on the same key has read nothing yet, so its true comes from what SetValue
    // saved and not from the first object's memory.
    CachedValue<bool> reread("IsShufflePopupWasShowed", false);
    EXPECT_TRUE(reread.Value());
    // Nothing is stored under this key, so the first read gives the default of 5.
    CachedValue<int> number("SomeCount", 5);
    EXPECT_EQ(number.Value(), 5);
    // Writes to the storage directly, past the object, which has already read its value and does
    // not look again.
    Velmora::SimpleStorage::Instance().Save("SomeCount", 9);
    EXPECT_EQ(number.Value(), 5); // kept after the first read
}

} // namespace
