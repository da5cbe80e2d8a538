/*
 * Checks that the HUD keeps its two bottom panels, portrait and landscape, in step with the game,
 * the preferences and the stored state of the shuffle button. A test sets the preferences first,
 * then hands both panels to UIManager with SetPanels, which already restores the shuffle button,
 * and after that drives the HUD or changes a setting. Most checks look at the hidden panel as
 * well, since it must be up to date when the screen turns. The shuffle button's state is kept in
 * PlayerPrefs under one key as text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingAnalytics.h"
#include "app/common/BottomControlPanel.h"
#include "app/common/DailyStatsPanel.h"
#include "app/common/UIManager.h"
#include "engine/AnimatorController.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Loop.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "gamedata/Preferences.h"

namespace {

using Solitaire::Persistence::Preferences;
using Names = std::vector<std::string>;

// A panel with every part the HUD reaches, each on an object of its own.
BottomControlPanel& AddPanel(const std::string& name) {
    Engine::GameObject& object = Engine::GameObject::Create(name);
    auto& panel = object.AddComponent<BottomControlPanel>();
    // Makes a child of the panel, so that hiding the panel's object hides its parts with it.
    const auto part = [&](const std::string& partName) -> Engine::GameObject& {
        return Engine::GameObject::Create(partName, &object);
    };
    panel.undoButton = part("Undo").AddComponent<Engine::UI::Button>();
    Engine::GameObject& hint = part("Hint");
    panel.hintButton = hint.AddComponent<Engine::UI::Button>();
    // A minimal controller of two states: the animator begins in Idle, the first one, and moves to
    // Attracted when the HUD's trigger is set. The state's name therefore tells whether the
    // trigger arrived.
    Engine::AnimatorController attention;
    Engine::AnimatorTransition attract;
    attract.To = "Attracted";
    attract.Trigger = UIManager::AnimatorTriggerAttracted;
    attention.States.push_back({"Idle", nullptr, {attract}, {}});
    attention.States.push_back({"Attracted", nullptr, {}, {}});
    panel.hintAnimator = hint.AddComponent<Engine::Animator>(std::move(attention));
    panel.shuffleButton = part("Shuffle").AddComponent<Engine::UI::Button>();
    panel.autocompleteButton = part("Autocomplete").AddComponent<Engine::UI::Button>();
    panel.textNoMoreMoves = part("No More Moves");
    panel.nothingToShuffle = part("Nothing To Shuffle");
    panel.timerContainer = part("Timer");
    // The label sits inside the timer's container, so switching the container off hides the time
    // as well.
    panel.timeText = Engine::GameObject::Create("Time", panel.timerContainer.Get()).AddComponent<Engine::UI::Label>();
    panel.scoreText = part("Score").AddComponent<Engine::UI::Label>();
    panel.movesText = part("Moves").AddComponent<Engine::UI::Label>();
    panel.dailyStats = part("Daily Stats").AddComponent<DailyStatsPanel>();
    // Starts hidden, so the test of the daily figures sees them being shown.
    panel.dailyStats->Object().SetActive(false);
    return panel;
}

// Builds a HUD with two complete panels. SetPanels is left to each test, because it reads settings
// and stored values that the test must set beforehand.
class UIManagerTest : public testing::Test {
protected:
    UIManagerTest() {
        portrait = &AddPanel("Portrait");
        landscape = &AddPanel("Landscape");
        // Portrait is the panel on screen and landscape the hidden one, until a test changes that.
        landscape->Object().SetActive(false);
        Engine::GameObject& object = Engine::GameObject::Create("HUD");
        hud = &object.AddComponent<UIManager>();
        auto& tableArea = Engine::GameObject::Create("Table Area").AddComponent<Engine::UI::RectTransform>();
        // Stretched over its parent, so the offsets measure the distance from the parent's edges.
        tableArea.Stretch();
        hud->OffsetForUi = tableArea;
    }

    std::vector<BottomControlPanel*> Panels() const { return {portrait, landscape}; }

    // Reads the portrait panel and also expects the landscape one to agree, so each use checks
    // both.
    bool ShuffleShown() const {
        const bool shown = portrait->shuffleButton->Object().ActiveSelf();
        EXPECT_EQ(landscape->shuffleButton->Object().ActiveSelf(), shown) << "both panels alike";
        return shown;
    }

    int Surfacings() const {
        int count = 0;
        // The comparison adds 1 for an event of this name and 0 for another.
        for (const std::string& name : analytics.Names())
            count += name == "shuffle_surface";
        return count;
    }

    Engine::Scene scene;
    RecordingAnalytics analytics;
    BottomControlPanel* portrait = nullptr;
    BottomControlPanel* landscape = nullptr;
    UIManager* hud = nullptr;
};

TEST_F(UIManagerTest, IsTheInstanceOnceCreated) { EXPECT_EQ(UIManager::Instance(), hud); }

// The first two fields are settings; the others are what is expected after a new game: the
// button's visibility, the number of surfacing events and the stored text.
struct NewGameCase {
    bool permanentSurfacing;
    bool vegas;
    bool shown;
    int surfacings;
    const char* stored;
};

class UIManagerNewGameTest : public UIManagerTest, public testing::WithParamInterface<NewGameCase> {};

TEST_P(UIManagerNewGameTest, TheShuffleButtonShowsOnlyWithPermanentSurfacingAndWithoutVegas) {
    const NewGameCase& c = GetParam();
    // Set before the panels are handed over, since SetPanels already takes the permanent setting
    // into account.
    Preferences::Instance().SetPermanentShuffleButtonSurfacing(c.permanentSurfacing);
    Preferences::Instance().SetVegasScoring(c.vegas);
    hud->SetPanels(portrait, landscape);
    // Only events sent by the new game itself are to be counted, not those of handing over the
    // panels.
    analytics.Clear();

    hud->OnStartGame();

    EXPECT_EQ(ShuffleShown(), c.shown);
    EXPECT_EQ(Surfacings(), c.surfacings);
    EXPECT_EQ(Engine::PlayerPrefs::GetString("ShowShuffleButton"), c.stored);
}

// Vegas scoring hides the button even when permanent surfacing is on, as the second case shows.
// The surfacing event is sent in the first case alone, where neither setting is on, although the
// button is still hidden then.
INSTANTIATE_TEST_SUITE_P(Settings, UIManagerNewGameTest,
                         testing::Values(NewGameCase{false, false, false, 1, "False"},
                                         NewGameCase{true, true, false, 0, "False"},
                                         NewGameCase{true, false, true, 0, "True"},
                                         NewGameCase{false, true, false, 0, "False"}));

TEST_F(UIManagerTest, ANewGameReadiesEveryButtonAndText) {
    hud->SetPanels(portrait, landscape);
    // Puts the buttons and the text into the opposite state first, so the checks below can pass
    // only if the new game resets them.
    hud->SetBottomButtonsEnabled(false);
    hud->SetShuffleButtonInteractable(false);
    hud->SetTextNothingToShuffleActive(true);
    Preferences::Instance().SetAllowUndo(false);
    Preferences::Instance().SetStatus("", Preferences::GameType::Winnable);
    auto& status = Engine::GameObject::Create("Status").AddComponent<Engine::UI::Label>();
    hud->statusLabel = status;

    hud->OnStartGame();

    for (const BottomControlPanel* panel : Panels()) {
        EXPECT_TRUE(panel->Enabled());
        EXPECT_TRUE(panel->shuffleButton->Interactable());
        EXPECT_FALSE(panel->nothingToShuffle->ActiveSelf());
        // Undo is the exception: the new game enables the panel, but the setting still keeps this
        // button off.
        EXPECT_FALSE(panel->undoButton->Interactable());
    }
    EXPECT_EQ(status.Text(), "Solitaire - Winnable Deck");
}

TEST_F(UIManagerTest, TheStatusLabelNamesTheGameKindInTheChosenLanguage) {
    Preferences::Instance().SetStatus("", Preferences::GameType::Random);
    auto& status = Engine::GameObject::Create("Status").AddComponent<Engine::UI::Label>();
    hud->statusLabel = status;
    hud->OnStartGame();

    // The label follows a change of language by itself, without another call to the HUD.
    Engine::LocalizationManager::SetCurrentLanguageCode("ja");
    EXPECT_EQ(status.Text(), "ソリティア - ランダムな配り");
    Preferences::Instance().SetStatus("", Preferences::GameType::DailyChallenge);
    // After the change of game kind the label is refreshed by an explicit call.
    hud->UpdateStatusLabel();
    EXPECT_EQ(status.Text(), "ソリティア - デイリーチャレンジ");
}

// A null stored text stands for a key that is not written, which is different from a stored
// "False".
struct StoredCase {
    const char* stored;
    bool permanentSurfacing;
    bool shown;
};

class UIManagerRestoreTest : public UIManagerTest, public testing::WithParamInterface<StoredCase> {};

TEST_P(UIManagerRestoreTest, TheShuffleButtonComesBackAsStored) {
    const StoredCase& c = GetParam();
    Preferences::Instance().SetPermanentShuffleButtonSurfacing(c.permanentSurfacing);
    if (c.stored)
        Engine::PlayerPrefs::SetString("ShowShuffleButton", c.stored);
    hud->SetPanels(portrait, landscape);
    EXPECT_EQ(ShuffleShown(), c.shown);
    // SetPanels also writes the result back in its plain form: " true\n" becomes "True" and "yes"
    // becomes "False".
    EXPECT_EQ(Engine::PlayerPrefs::GetString("ShowShuffleButton"), c.shown ? "True" : "False");
}

// The text is read without regard to case or surrounding white space, but only the word true
// counts: "yes" and "1" leave the button hidden. Permanent surfacing in the last case overrides a
// stored "False".
INSTANTIATE_TEST_SUITE_P(Texts, UIManagerRestoreTest,
                         testing::Values(StoredCase{"True", false, true}, StoredCase{" true\n", false, true},
                                         StoredCase{"TRUE", false, true}, StoredCase{"False", false, false},
                                         StoredCase{nullptr, false, false}, StoredCase{"yes", false, false},
                                         StoredCase{"1", false, false}, StoredCase{"False", true, true}));

TEST_F(UIManagerTest, TheStoredChoiceIsOnDiskAtOnce) {
    hud->SetPanels(portrait, landscape);
    hud->SetShuffleButtonActive(true);
    // Reading the preferences in again drops whatever was only held in memory, so the value
    // survives only if it was saved with the change.
    Engine::PlayerPrefs::Reload();
    EXPECT_EQ(Engine::PlayerPrefs::GetString("ShowShuffleButton"), "True");
}

// The landscape panel is inactive during these calls, and its parts must change all the same;
// otherwise it would show old values after the screen turns.
TEST_F(UIManagerTest, TextsAndButtonsGoToTheHiddenPanelToo) {
    hud->SetPanels(portrait, landscape);
    hud->SetScoreText("00120");
    hud->SetTimeText("01:05");
    hud->SetMovesText("7");
    hud->SetAutocompleteButtonEnabled(false);
    hud->SetTextNoMoreMovesActive(true);
    hud->SetBottomButtonsEnabled(false);
    for (const BottomControlPanel* panel : Panels()) {
        EXPECT_EQ(panel->scoreText->Text(), "00120");
        EXPECT_EQ(panel->timeText->Text(), "01:05");
        EXPECT_EQ(panel->movesText->Text(), "7");
        EXPECT_FALSE(panel->autocompleteButton->Object().ActiveSelf());
        EXPECT_TRUE(panel->textNoMoreMoves->ActiveSelf());
        EXPECT_FALSE(panel->Enabled());
    }
}

// Both buttons follow the setting directly, with no new game and no further call to the HUD in
// between.
TEST_F(UIManagerTest, TurningUndoOffInTheSettingsDisablesBothUndoButtonsAtOnce) {
    hud->SetPanels(portrait, landscape);
    Preferences::Instance().SetAllowUndo(false);
    EXPECT_FALSE(portrait->undoButton->Interactable());
    EXPECT_FALSE(landscape->undoButton->Interactable());
    Preferences::Instance().SetAllowUndo(true);
    EXPECT_TRUE(portrait->undoButton->Interactable());
    EXPECT_TRUE(landscape->undoButton->Interactable());
}

TEST_F(UIManagerTest, TheTimerShowsWhileTheSettingIsOn) {
    Preferences::Instance().SetEnableTimer(true);
    // The timer takes up the setting when the panels are handed over, and after that follows each
    // change.
    hud->SetPanels(portrait, landscape);
    EXPECT_TRUE(portrait->timerContainer->ActiveSelf());
    Preferences::Instance().SetEnableTimer(false);
    EXPECT_FALSE(portrait->timerContainer->ActiveSelf());
    EXPECT_FALSE(landscape->timerContainer->ActiveSelf());
}

TEST_F(UIManagerTest, TheDailyFiguresShowAndHideOnBothPanelsAndSayWhich) {
    hud->SetPanels(portrait, landscape);
    std::vector<bool> raised;
    // The subscription is kept in a variable for the whole test, so the listener hears both calls.
    const Engine::Subscription subscription =
        hud->ShowDailyStatsEvent.Add([&](bool shown) { raised.push_back(shown); });
    hud->ShowDailyStats();
    EXPECT_TRUE(portrait->dailyStats->Object().ActiveSelf());
    EXPECT_TRUE(landscape->dailyStats->Object().ActiveSelf());
    hud->HideDailyStats();
    EXPECT_FALSE(portrait->dailyStats->Object().ActiveSelf());
    EXPECT_FALSE(landscape->dailyStats->Object().ActiveSelf());
    // One event for each call, not one for each panel, and its argument tells showing from hiding.
    EXPECT_EQ(raised, (std::vector<bool>{true, false}));
}

TEST_F(UIManagerTest, TheHintCallsForAttentionOnlyOnThePanelOnScreen) {
    hud->SetPanels(portrait, landscape);
    hud->AttractAttentionToHint();
    // Switched on only after the call, so that its animator also runs in the next frame. Idle then
    // proves that the trigger was never set on it, and not merely that the animator was standing
    // still.
    landscape->Object().SetActive(true);
    // The trigger takes effect when the animator is updated, so one frame has to run before the
    // states are read.
    Engine::Loop(scene).RunFrames(1);
    EXPECT_TRUE(portrait->hintAnimator->CurrentStateInfo().Name == "Attracted");
    EXPECT_TRUE(landscape->hintAnimator->CurrentStateInfo().Name == "Idle");
}

TEST_F(UIManagerTest, TheInsetsMoveOnlyTheTopAndBottomEdgesOfTheTableArea) {
    // The side offsets get values of their own, so a setter that overwrites the whole vector
    // instead of one part would be caught.
    hud->OffsetForUi->SetOffsetMin({12, 0});
    hud->OffsetForUi->SetOffsetMax({-34, 0});
    hud->SetTopOffsetForUi(60);
    hud->SetBottomOffsetForUi(196);
    // The top edge moves down, so an inset of 60 is stored as -60, while the bottom inset of 196
    // keeps its sign.
    EXPECT_EQ(hud->OffsetForUi->OffsetMax(), (Engine::Vector2{-34, -60}));
    EXPECT_EQ(hud->OffsetForUi->OffsetMin(), (Engine::Vector2{12, 196}));
}

} // namespace
