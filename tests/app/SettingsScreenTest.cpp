/*
 * Drives the settings screen as a player would and checks what ends up in the preferences, the
 * popups, the navigation stack and the analytics events. A typical test stores preferences, calls
 * Open, taps sliders, answers a popup if one comes up, and leaves by apply, back or close. Flipped
 * sliders are pending until apply or back writes them, while the answer about the cumulative score
 * is kept even when the screen is closed. Preferences, edition flags, table pictures and the
 * process runner are reached through statics or singletons, so they must be set before the step
 * that reads them, and loops that need a fresh start delete the preferences first.
 */
#include "SettingsScreens.h"

#include <algorithm>
#include <string>
#include <vector>

#include "RecordingAnalytics.h"
#include "app/SolitaireApplication.h"
#include "app/StatsScreen.h"
#include "app/TutorialScript.h"
#include "app/common/CustomizationManager.h"
#include "app/common/UIManager.h"
#include "board/SolitaireSessionScript.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/ProcessLauncher.h"
#include "gamedata/GlobalConfig.h"
#include "gamedata/Preferences.h"

namespace {

using Engine::UI::Slider;
using Solitaire::Persistence::Preferences;

using SliderField = Engine::ObjectHandle<Slider> SettingsScreen::*;
using Getter = bool (Preferences::*)() const;

// Adds recorded analytics to the screen helpers, because the start of a new game is checked
// through the events it sends.
class SettingsScreenTest : public SettingsScreens {
protected:
    // A running total of all events recorded so far, each comparison adding 0 or 1. Tests
    // therefore compare it with an earlier value or call Clear first.
    int NewGames() const {
        int count = 0;
        for (const Velmora::Event& event : analytics.Events())
            count += event.Name == "NewGame_All";
        return count;
    }

    // Holds events from any earlier step of the test too, so an exact count is only meaningful
    // after Clear.
    RecordingAnalytics analytics;
};

// Ties a slider on the screen to the getter of the preference it writes. Both are member pointers,
// applied as screen.*Field and (preferences.*Stored)(), so one loop can handle every row.
struct Setting {
    const char* Name;
    SliderField Field;
    Getter Stored;
};

// Settings that can be flipped without a question. Vegas and cumulative scoring are left out
// because flipping them can raise a popup, which would be in the way of the next tap; they have
// tests of their own.
const Setting AppliedSettings[] = {
    {"undo", &SettingsScreen::undoToggle, &Preferences::AllowUndo},
    {"timer", &SettingsScreen::timerToggle, &Preferences::EnableTimer},
    {"left hand", &SettingsScreen::leftHandModeToggle, &Preferences::LeftHandMode},
    {"sound", &SettingsScreen::soundToggle, &Preferences::SoundEnabled},
    {"win animation", &SettingsScreen::winAnimationToggle, &Preferences::ShowWinAnimation},
    {"classic", &SettingsScreen::classicMode, &Preferences::ClassicMode},
    {"draw three", &SettingsScreen::dealThreeToggle, &Preferences::DealThreeCards},
    {"last three", &SettingsScreen::lastThreeCardsToggle, &Preferences::LastThreeCards},
};

// Every slider is flipped in each round, so a setting that is not written, or is written to the
// wrong preference, shows up by name whatever its default is.
TEST_P(SettingsScreenTest, ApplyAndTheBackKeyWriteTheFlippedSlidersAndCloseDiscardsThem) {
    struct Leaving {
        const char* Name;
        bool Writes;
    };
    for (const Leaving leaving : {Leaving{"apply", true}, Leaving{"back", true}, Leaving{"close", false}}) {
        SCOPED_TRACE(leaving.Name);
        // Each round starts from the defaults, not from what the round before it wrote.
        Engine::PlayerPrefs::DeleteAll();
        Preferences& preferences = Preferences::Instance();
        std::vector<bool> before;
        // Recorded in the order of AppliedSettings; the check at the end walks both in step.
        for (const Setting& setting : AppliedSettings)
            before.push_back((preferences.*setting.Stored)());
        SettingsScreen& screen = Open();
        for (const Setting& setting : AppliedSettings)
            TapOn(*(screen.*setting.Field));
        // Name is a const char*, so the std::string makes this a comparison of text and not of
        // addresses.
        if (leaving.Name == std::string("apply"))
            TapOn(*screen.applyButton);
        else if (leaving.Name == std::string("back"))
            Play("key escape\nwait 2\n");
        else
            TapOn(*screen.closeButton);
        EXPECT_FALSE(OnStack<SettingsScreen>()) << "the screen closes";
        // The != acts as an exclusive or: after apply a setting that was on must be off (true !=
        // true is false), and after close it must be as before (true != false is true). The
        // iterator moves once per setting, since EXPECT_EQ evaluates its arguments once.
        auto wasOn = before.begin();
        for (const Setting& setting : AppliedSettings)
            EXPECT_EQ((preferences.*setting.Stored)(), *wasOn++ != leaving.Writes) << setting.Name;
    }
}

// Covers the way from preferences to sliders, where 0 is off and 1 is on. Undo, draw three and
// both Vegas settings are stored explicitly; sound is left at its default, which is on.
TEST_P(SettingsScreenTest, TheSlidersShowTheStoredSettings) {
    Preferences& preferences = Preferences::Instance();
    preferences.SetAllowUndo(false);
    preferences.SetDealThreeCards(true);
    preferences.SetVegasScoring(true);
    preferences.SetCumulativeVegasScoring(true);
    SettingsScreen& screen = Open();
    EXPECT_EQ(screen.undoToggle->Value(), 0);
    EXPECT_EQ(screen.dealThreeToggle->Value(), 1);
    EXPECT_EQ(screen.soundToggle->Value(), 1);
    EXPECT_EQ(screen.autoplayToggle->Value(), 1) << "moving on tap is always on";
    EXPECT_EQ(screen.vegasToggle->Value(), 1);
    EXPECT_EQ(screen.cumulativeToggle->Value(), 1);
    EXPECT_TRUE(screen.cumulativeToggle->Interactable());
    // With both Vegas settings stored as on, filling in the sliders must not count as the player
    // switching them.
    EXPECT_FALSE(Top<Velmora::UI::SimplePopup>()) << "opening asks nothing";
}

// Each flag is a static bool that takes away the choice it has already made. All three rows are
// checked for each edition, so a row hidden by mistake fails as well: Vegas only hides the Vegas
// row but must keep the cumulative one.
TEST_P(SettingsScreenTest, AnEditionOfOneModeHidesTheRowsOfTheOthers) {
    struct Edition {
        bool* Flag;
        std::vector<SliderField> Hidden;
    };
    const Edition editions[] = {
        {&GlobalConfig::IsNormalModeOnly, {&SettingsScreen::vegasToggle, &SettingsScreen::cumulativeToggle}},
        {&GlobalConfig::IsVegasModeOnly, {&SettingsScreen::vegasToggle}},
        {&GlobalConfig::Is1CardOnly, {&SettingsScreen::dealThreeToggle}},
        {&GlobalConfig::Is3CardsOnly, {&SettingsScreen::dealThreeToggle}},
    };
    const SliderField rows[] = {&SettingsScreen::vegasToggle, &SettingsScreen::cumulativeToggle,
                                &SettingsScreen::dealThreeToggle};
    for (const Edition& edition : editions) {
        *edition.Flag = true;
        // The flag is on only while the screen opens, so visibility has to be settled there, and
        // the next edition starts with all flags off.
        SettingsScreen& screen = Open();
        *edition.Flag = false;
        for (const SliderField row : rows) {
            const bool hidden = std::find(edition.Hidden.begin(), edition.Hidden.end(), row) != edition.Hidden.end();
            // The slider's parent is the row, caption included; hiding just the slider would not
            // pass.
            EXPECT_EQ((screen.*row)->Object().Parent()->ActiveSelf(), !hidden);
        }
        Navigation().Pop(false);
    }
}

TEST_P(SettingsScreenTest, WithoutTablePicturesTheLooksRowsAreHidden) {
    // Must come before Open, which decides on the rows. Both card rows go too, although only the
    // table pictures are missing, and apply has to cope with the hidden rows.
    CustomizationManager::Instance()->TableBackgrounds.clear();
    SettingsScreen& screen = Open();
    EXPECT_FALSE(screen.cardDesign->frontPickObject->ActiveSelf());
    EXPECT_FALSE(screen.cardDesign->backPickObject->ActiveSelf());
    EXPECT_FALSE(screen.tableBackground->Object().ActiveSelf());
    TapOn(*screen.applyButton);
    EXPECT_EQ(Preferences::Instance().TableBackground(), "") << "no table background is stored";
}

TEST_P(SettingsScreenTest, SwitchingVegasOnAndAnsweringNoKeepsItOnAndApplyingStartsNoGame) {
    SettingsScreen& screen = Open();
    TapOn(*screen.vegasToggle);
    const auto* popup = Top<Velmora::UI::SimplePopup>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->Intent()->TitleKey, "main_popup_header_newscoring");
    EXPECT_EQ(popup->Intent()->MessageKey, "main_popup_text_startnewgame");
    // No declines only the new game; the switch stays on and is stored by the apply below.
    Answer(false);
    EXPECT_EQ(screen.vegasToggle->Value(), 1);
    EXPECT_TRUE(screen.cumulativeToggle->Interactable()) << "cumulative can be chosen with Vegas on";
    // Earlier steps may have started games already, so the count is taken right before apply and
    // must not change.
    const int games = NewGames();
    TapOn(*screen.applyButton);
    EXPECT_TRUE(Preferences::Instance().VegasScoring());
    EXPECT_EQ(NewGames(), games);
}

TEST_P(SettingsScreenTest, AnsweringYesToVegasAppliesClosesAndDealsANewRandomGame) {
    SettingsScreen& screen = Open();
    // An unrelated setting is flipped first to show that Yes applies the whole screen and not just
    // Vegas.
    TapOn(*screen.timerToggle);
    TapOn(*screen.vegasToggle);
    // Drops the events of the start-up and the opening, so that exactly one new game can be
    // expected after the answer.
    analytics.Clear();
    Answer(true);
    EXPECT_TRUE(Preferences::Instance().VegasScoring());
    EXPECT_TRUE(Preferences::Instance().EnableTimer()) << "every setting is applied";
    EXPECT_FALSE(OnStack<SettingsScreen>());
    ASSERT_EQ(NewGames(), 1);
    // Looks for the first event with a "source" entry. Not every event has a string payload, hence
    // the check before it is searched.
    const auto started =
        std::find_if(analytics.Events().begin(), analytics.Events().end(), [](const Velmora::Event& e) {
            return e.PayloadString && e.PayloadString->find("source") != e.PayloadString->end();
        });
    // Has to be an ASSERT: the next line dereferences the iterator, which must not be the end.
    ASSERT_NE(started, analytics.Events().end());
    EXPECT_EQ(started->PayloadString->at("source"), "vegas_mode_change");
}

// Cumulative scoring depends on Vegas: switching Vegas off resets its slider to 0 and disables it,
// and apply then stores both as off although both were on.
TEST_P(SettingsScreenTest, SwitchingVegasOffDropsAndGreysCumulativeAndApplyStoresCumulativeOff) {
    Preferences::Instance().SetVegasScoring(true);
    Preferences::Instance().SetCumulativeVegasScoring(true);
    SettingsScreen& screen = Open();
    TapOn(*screen.vegasToggle);
    Answer(false);
    EXPECT_EQ(screen.cumulativeToggle->Value(), 0);
    EXPECT_FALSE(screen.cumulativeToggle->Interactable());
    TapOn(*screen.cumulativeToggle);
    EXPECT_EQ(screen.cumulativeToggle->Value(), 0) << "a greyed slider does not flip";
    TapOn(*screen.applyButton);
    EXPECT_FALSE(Preferences::Instance().VegasScoring());
    EXPECT_FALSE(Preferences::Instance().CumulativeVegasScoring());
}

// The answer and the slider go different ways: the answer is stored when given and survives close,
// while the flipped slider is pending and is discarded with the screen.
TEST_P(SettingsScreenTest, SwitchingCumulativeOffAsksWhetherToKeepTheScoreAndCloseKeepsTheAnswer) {
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "keep" : "drop");
        Engine::PlayerPrefs::DeleteAll();
        Preferences::Instance().SetVegasScoring(true);
        Preferences::Instance().SetCumulativeVegasScoring(true);
        SettingsScreen& screen = Open();
        TapOn(*screen.cumulativeToggle);
        const auto* popup = Top<Velmora::UI::SimplePopup>();
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->Intent()->TitleKey, "main_popup_header_vegascumulative");
        EXPECT_EQ(popup->Intent()->MessageKey, "main_popup_text_savecumulative");
        Answer(keep);
        TapOn(*screen.closeButton);
        EXPECT_EQ(Preferences::Instance().SaveCumulativeScore(), keep);
        EXPECT_TRUE(Preferences::Instance().CumulativeVegasScoring()) << "close writes nothing else";
    }
}

TEST_P(SettingsScreenTest, SwitchingCumulativeOnNeverAsks) {
    // Vegas has to be on before opening, or the cumulative slider would be disabled and the tap
    // would do nothing.
    Preferences::Instance().SetVegasScoring(true);
    SettingsScreen& screen = Open();
    TapOn(*screen.cumulativeToggle);
    EXPECT_FALSE(Top<Velmora::UI::SimplePopup>());
    EXPECT_TRUE(Preferences::Instance().SaveCumulativeScore());
    TapOn(*screen.applyButton);
    EXPECT_TRUE(Preferences::Instance().CumulativeVegasScoring());
}

// The setting is stored in both cases, but the running game is replaced only when one card is
// drawn at a time.
TEST_P(SettingsScreenTest, LastThreeCardsReachesTheRunningGameOnlyWhenDrawingOne) {
    for (const bool dealThree : {false, true}) {
        SCOPED_TRACE(dealThree ? "drawing three" : "drawing one");
        Engine::PlayerPrefs::DeleteAll();
        // Stored before the game is started below, so that the game is dealt with this draw mode.
        Preferences::Instance().SetDealThreeCards(dealThree);
        Play("wait 1\n");
        SolitaireApplication& application = *SolitaireApplication::Instance();
        application.StartGameRandomDeck("test");
        Play("wait 2\n");
        ASSERT_TRUE(application.session);
        // Kept only to compare identity. It must not be dereferenced after apply, which may have
        // replaced the game.
        const auto* running = application.session->game.get();
        SettingsScreen& screen = Open();
        TapOn(*screen.lastThreeCardsToggle);
        TapOn(*screen.applyButton);
        EXPECT_TRUE(Preferences::Instance().LastThreeCards());
        EXPECT_EQ(application.session->game.get() != running, !dealThree) << "the game is built again";
    }
}

TEST_P(SettingsScreenTest, ADragSetsTheSliderAndItsReleaseAndAQuickPressDoNotFlipIt) {
    SettingsScreen& screen = Open();
    Slider& timer = *screen.timerToggle;
    const Box track = BoxOf(timer);
    // From just inside the left end of the track to just inside the right, so both press and
    // release land on the slider and it ends up on.
    const std::string drag =
        fmt::format("drag {} {} {} {} 2\n", track.Left + 2, track.CenterY(), track.Right - 2, track.CenterY());
    Play(drag);
    EXPECT_EQ(timer.Value(), 1) << "dragged on, and the release did not flip it back";
    // Drag and tap are in one script so that the tap follows at once. A flip would leave the
    // slider at 0, since the drag ends with it on.
    Play(drag + fmt::format("tap {} {}\nwait 1\n", track.Right - 2, track.CenterY()));
    EXPECT_EQ(timer.Value(), 1) << "pressed again within a tenth of a second of the drag";
    // The wait outlasts the short time after a drag in which presses are ignored.
    Play("wait 6\n" + Tap(track) + "wait 1\n");
    EXPECT_EQ(timer.Value(), 0) << "later, a tap flips it";
}

TEST_P(SettingsScreenTest, TheTenthTapOnTheVersionAndEveryLaterOneAskForTheDeveloperScreen) {
    SettingsScreen& screen = Open();
    // rfind with position 0 only tries the start of the text, so a result of 0 means that it
    // begins with the prefix.
    EXPECT_EQ(screen.versionLabel->Text().rfind("V. ", 0), 0u) << screen.versionLabel->Text();
    // Created after the screen is open, so only what the taps log is counted.
    const Engine::LogCapture log;
    for (int tap = 1; tap <= 11; ++tap) {
        screen.debugMenuButton->OnClick.Raise();
        // Nothing for taps 1 to 9, then one message per tap: tap 10 expects 1 in total and tap 11
        // expects 2.
        EXPECT_EQ(log.Count("developer screen"), static_cast<size_t>(tap < 10 ? 0 : tap - 9)) << "tap " << tap;
    }
}

TEST_P(SettingsScreenTest, TheLinksOpenTheirAddressesAndTheMailCarriesEscapedDiagnostics) {
    std::vector<std::string> opened;
    // Takes the place of launching a program: it keeps the last argument, the address, and returns
    // true. It refers to the local vector, so it is removed again once the last link has been
    // opened.
    Engine::ProcessLauncher::SetRunner([&](const std::vector<std::string>& arguments) {
        opened.push_back(arguments.back());
        return true;
    });
    SettingsScreen& screen = Open();
    struct Link {
        Engine::ObjectHandle<Engine::UI::Button> SettingsScreen::*Button;
        std::string Address;
    };
    for (const Link& link : {Link{&SettingsScreen::privacyPolicyButton, "https://solitaire.example/privacy"},
                             Link{&SettingsScreen::termsConditionsButton, "https://solitaire.example/terms"},
                             Link{&SettingsScreen::faqButton, "https://solitaire.example/faq"}}) {
        (screen.*link.Button)->OnClick.Raise();
        ASSERT_FALSE(opened.empty());
        EXPECT_EQ(opened.back(), link.Address);
    }
    screen.contactUsButton->OnClick.Raise();
    Engine::ProcessLauncher::SetRunner(nullptr);
    const std::string mail = opened.back();
    // Percent-encoded text, where %0A is a line break, %3A a colon and %20 a space. Only the fixed
    // start is compared, because the version that follows can change.
    EXPECT_EQ(
        mail.rfind(
            "mailto:support@solitaire.example?subject=Support&body=%0A%0A%0A____________________%0AVersion%3A%20", 0),
        0u)
        << mail;
    // Labels are checked without their values where those depend on the device; language and
    // region are fixed here and are compared in full.
    for (const char* line : {"%0AIDFA%3A%20", "%0AUser%3A%20%20", "%0ALanguage%3A%20%20English%0ARegion%3A%20en%0A",
                             "%0AResolution%3A%20", "DPI%3A%20"})
        EXPECT_NE(mail.find(line), std::string::npos) << line;
    EXPECT_EQ(mail.find(' '), std::string::npos) << "nothing unescaped";
}

TEST_P(SettingsScreenTest, TheBarsSettingsButtonOpensTheScreenThroughTheHudsOpener) {
    UIManager::ScreenOpeners openers;
    openers.Settings = [this] { Navigation().Push<SettingsScreen>(); };
    UIManager::Instance()->SetScreenOpeners(std::move(openers));
    // The first of the five buttons in the bar under the table.
    Play(fmt::format("wait 1\ntap {} {}\nwait 2\n", 6 + (Width() - 12) / 10, Height() - 66));
    EXPECT_TRUE(Top<SettingsScreen>());
}

TEST_P(SettingsScreenTest, HowToPlayAndStatisticsOpenOverTheSettingsAndOkComesBack) {
    SettingsScreen& screen = Open();
    screen.howToPlayButton->OnClick.Raise();
    Play("wait 2\n");
    const TutorialScript* tutorial = Top<TutorialScript>();
    ASSERT_TRUE(tutorial);
    TapOn(*tutorial->okButton);
    // Compares addresses: the player must come back to the same screen, with its pending flips,
    // and not to a new one.
    EXPECT_EQ(Top<SettingsScreen>(), &screen);
    screen.myStatsButton->OnClick.Raise();
    Play("wait 2\n");
    EXPECT_TRUE(Top<StatsScreen>());
    EXPECT_EQ(analytics.Names().back(), "Settings_Stats");
}

TEST_P(SettingsScreenTest, DraggingTheListBringsItsLastRowsIntoView) {
    SettingsScreen& screen = Open();
    const auto& version = *screen.versionLabel;
    EXPECT_GT(BoxOf(version).Top, Height()) << "below the screen at first";
    // Each drag moves up by 1080 pixels at a height of 1280, along x = 260, which is away from the
    // sliders on the right. BoxOf is called anew afterwards because the label has moved.
    Play(fmt::format("drag {0} {1} {0} {2} 10\nwait 2\n", Width() / 2 - 100, Height() - 100, 100));
    Play(fmt::format("drag {0} {1} {0} {2} 10\nwait 2\n", Width() / 2 - 100, Height() - 100, 100));
    EXPECT_LT(BoxOf(version).Bottom, Height()) << "scrolled up to its end";
    // The lower bound catches a list that scrolls past its end and carries the label off the top.
    EXPECT_GT(BoxOf(version).Top, 100);
}

// SizeName makes the test's suffix from the size, so each size added here must give a different
// name.
INSTANTIATE_TEST_SUITE_P(Upright, SettingsScreenTest, testing::Values(Size{720, 1280}), SizeName);

} // namespace
