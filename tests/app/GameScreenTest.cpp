/*
 * Drives the started game through its real frame loop and checks what the game screen does with
 * the back key, screen turns, daily figures, button clicks and preferences. The fixture clears
 * process-wide engine state, builds the scene and runs two frames, so each test starts on a dealt
 * game with the game screen at the root of the navigation stack. A test then queues a key, turns
 * the screen or calls the HUD, and where the effect needs frames it runs the loop before reading
 * the stack or the insets. The game screen holds an upright and a sideways panel, and the tests
 * read which one is active.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "RecordingAnalytics.h"
#include "StartedShell.h"
#include "app/BottomBarUIScript.h"
#include "app/GameScreenMinimalistic.h"
#include "app/ShufflePopup.h"
#include "app/SolitaireExitPopup.h"
#include "app/common/DailyStatsPanel.h"
#include "app/common/UIManager.h"
#include "board/SolitaireSessionScript.h"
#include "engine/Input.h"
#include "engine/Loop.h"
#include "engine/MainThread.h"
#include "engine/PointerRouter.h"
#include "engine/Scene.h"
#include "engine/SystemInfo.h"
#include "engine/ui/EventSystem.h"
#include "gamedata/Preferences.h"
#include "records/Connection.h"
#include "ui/NavigationScreen.h"
#include "ui/SimplePopupIntent.h"

namespace {

using Solitaire::Persistence::Preferences;

// The game's scene on an upright phone screen, run frame by frame.
class GameScreenTest : public testing::Test {
protected:
    // Input, routing, screen size and the records connection are process-wide, so they are put
    // back before the scene is built; otherwise a scene could start with a key, a pointer target
    // or a turned screen from the test before it.
    GameScreenTest() {
        Engine::Input::Reset();
        Engine::PointerRouter::Reset();
        Engine::UI::EventSystem::Reset();
        Engine::SystemInfo::SetScreen(720, 1280, 320);
        Solitaire::Persistence::SQLite::Connection::DestroyInstance();
        // A board's input freeze of an earlier test would outlast the clock set back.
        SolitaireSessionScript::freezeTime = 0;
        BuildStartedShellScene();
        // The order inside one frame matters: the new input frame is begun first, the queued input
        // is recorded into it, and only then are pointers dispatched. The queued function is
        // emptied before it is called, so one request reaches exactly one frame.
        loop.OnInput = [this] {
            Engine::Input::BeginFrame();
            if (input)
                std::exchange(input, nullptr)();
            Engine::PointerRouter::Dispatch(scene);
        };
        // The input hook is in place by now, so the first frames already run as all later ones do.
        loop.RunFrames(2);
    }
    // The writer thread of the dealt game stops while the records it writes still exist.
    ~GameScreenTest() override { Solitaire::Persistence::SQLite::Connection::DestroyInstance(); }

    Velmora::UI::NavigationScreen& Navigation() const {
        return *scene.Find("UI Panel")->GetComponent<Velmora::UI::NavigationScreen>();
    }
    // Null on an empty stack, otherwise the screen the player sees in front. Comparing it with
    // Screen() tells whether anything covers the game.
    Velmora::UI::UIScreenWithoutIntent* Top() const {
        const auto& stack = Navigation().Stack();
        return stack.empty() ? nullptr : stack.back().Get();
    }
    // Takes the bottom of the stack, so it still finds the game screen while a popup lies over it.
    // The reference cast throws if another type is the root, and on an empty stack the call is not
    // allowed.
    GameScreenMinimalistic& Screen() const {
        return dynamic_cast<GameScreenMinimalistic&>(*Navigation().Stack().front());
    }
    UIManager& Hud() const { return *UIManager::Instance(); }

    // Press and release land in the same frame, so no key stays held for later ones. The half
    // second of frames gives a popup time to open or close before the caller looks at the stack.
    void BackKey() {
        input = [] {
            Engine::Input::PressKey(Engine::KeyCode::Escape);
            Engine::Input::ReleaseKey(Engine::KeyCode::Escape);
        };
        loop.RunFor(0.5);
    }
    // Turns the screen; the screen manager sees it at its next look.
    void Turn(int width, int height) {
        Engine::SystemInfo::SetScreen(width, height, 320);
        loop.RunFor(0.5);
    }
    // The upper offset is negative when the area is pulled down from the top edge, so the sign is
    // turned: an offset of -100 reads as an inset of 100. The lower offset is already positive.
    float TopInset() const { return -Hud().OffsetForUi->OffsetMax().Y; }
    float BottomInset() const { return Hud().OffsetForUi->OffsetMin().Y; }

    // Declared first, so it runs last: the waits that the destroyed screens cancelled end before the next test.
    struct DrainMainThread {
        ~DrainMainThread() { Engine::MainThread::Pump(); }
    } drain;
    // Members are destroyed in reverse order, so the recorder is still there while the scene goes
    // down, and the loop, which is built on the scene, goes before it.
    RecordingAnalytics analytics;
    Engine::Scene scene;
    Engine::Loop loop{scene};
    std::function<void()> input;
};

TEST_F(GameScreenTest, TheGameScreenIsTheRootOfTheStackWithItsPanelsHandedToTheHud) {
    ASSERT_EQ(Navigation().Stack().size(), 1u);
    EXPECT_NE(dynamic_cast<GameScreenMinimalistic*>(Top()), nullptr);
    EXPECT_TRUE(Screen().bottomPanelPortrait);
    EXPECT_TRUE(Screen().bottomPanelLandscape);
}

TEST_F(GameScreenTest, TheBackKeyOnTheGameScreenAsksOnceAndAgainDoesNothing) {
    BackKey();
    ASSERT_EQ(Navigation().Stack().size(), 2u);
    EXPECT_NE(dynamic_cast<SolitaireExitPopup*>(Top()), nullptr);
    BackKey();
    EXPECT_EQ(Navigation().Stack().size(), 2u) << "the question stays open, and is not asked twice";
    EXPECT_NE(dynamic_cast<SolitaireExitPopup*>(Top()), nullptr);
}

// The count tells who took the key: with the popup alone handling it the stack goes from 2 to 1,
// while a game screen that also reacted would have put its exit question on top.
TEST_F(GameScreenTest, TheBackKeyOnAnotherScreenGoesToThatScreen) {
    (void)Navigation().ShowPopup<ShufflePopup>(std::make_shared<Velmora::UI::SimplePopupIntent>());
    loop.RunFor(0.5);
    ASSERT_EQ(Navigation().Stack().size(), 2u);
    EXPECT_NE(dynamic_cast<ShufflePopup*>(Top()), nullptr) << "the shuffle offer has a template of its own";
    BackKey();
    EXPECT_EQ(Navigation().Stack().size(), 1u) << "the popup heard the key and closed";
    EXPECT_EQ(Top(), &Screen());
}

TEST_F(GameScreenTest, UprightTheBarShowsUnderTheTableSidewaysTheColumnBesideIt) {
    EXPECT_TRUE(Screen().bottomPanelPortrait->Object().ActiveSelf());
    EXPECT_FALSE(Screen().bottomPanelLandscape->Object().ActiveSelf());
    EXPECT_EQ(TopInset(), Screen().tableAreaOffset);
    EXPECT_EQ(BottomInset(), Screen().tableAreaOffsetBottom);
    // Guards the sideways check below: if the upright inset were 0 as well, comparing with 0 would
    // not tell the two layouts apart.
    EXPECT_GT(BottomInset(), 0);

    Turn(1280, 720);
    EXPECT_FALSE(Screen().bottomPanelPortrait->Object().ActiveSelf());
    EXPECT_TRUE(Screen().bottomPanelLandscape->Object().ActiveSelf());
    EXPECT_EQ(BottomInset(), 0);
    EXPECT_EQ(TopInset(), Screen().tableAreaOffset);

    Turn(720, 1280);
    EXPECT_TRUE(Screen().bottomPanelPortrait->Object().ActiveSelf());
    EXPECT_EQ(BottomInset(), Screen().tableAreaOffsetBottom);
}

TEST_F(GameScreenTest, TheDailyFiguresKeepTheirRoomOverTheTableWhileTheScreenTurns) {
    Hud().ShowDailyStats();
    EXPECT_EQ(TopInset(), Screen().dailyTableAreaOffset);
    // The two offsets must differ, or the equalities in this test would hold whether or not the
    // figures had been given their room.
    EXPECT_GT(Screen().dailyTableAreaOffset, Screen().tableAreaOffset);
    Turn(1280, 720);
    EXPECT_EQ(TopInset(), Screen().dailyTableAreaOffset);
    EXPECT_EQ(BottomInset(), 0);
    EXPECT_TRUE(Screen().bottomPanelLandscape->dailyStats->Object().ActiveSelf());
    Hud().HideDailyStats();
    EXPECT_EQ(TopInset(), Screen().tableAreaOffset);
}

TEST_F(GameScreenTest, ADailyGameShowsItsFiguresAgainWhenTheGameScreenComesBack) {
    Preferences::Instance().SetStatus("01/01/26", Preferences::GameType::DailyChallenge);
    BackKey();
    // The figures are hidden by hand while the popup covers the game, so finding them shown at the
    // end can only come from the game screen's return.
    Hud().HideDailyStats();
    (void)Navigation().Pop(false);
    loop.RunFor(0.5);
    EXPECT_EQ(Top(), &Screen());
    EXPECT_TRUE(Screen().bottomPanelPortrait->dailyStats->Object().ActiveSelf());
    EXPECT_EQ(TopInset(), Screen().dailyTableAreaOffset);
}

// The clicks are raised on the buttons' own events and pass no pointer routing, so the silence of
// a disabled panel has to come from what handles the click, not from a blocked tap.
TEST_F(GameScreenTest, TheButtonsReportTheirClicksAndADisabledPanelsButtonsDoNothing) {
    BottomControlPanel& panel = *Screen().bottomPanelPortrait;
    analytics.Clear();
    panel.hintButton->OnClick.Raise();
    panel.undoButton->OnClick.Raise();
    ASSERT_EQ(analytics.Names(), (std::vector<std::string>{"Hint_Click", "Undo_Click"}));
    // The start-up dealt a game, which has moves to hint at.
    EXPECT_EQ(*analytics.Events()[0].PayloadString, (Velmora::StringPayload{{"HintAvailable", "True"}}));

    analytics.Clear();
    Hud().SetBottomButtonsEnabled(false);
    panel.hintButton->OnClick.Raise();
    panel.undoButton->OnClick.Raise();
    EXPECT_TRUE(analytics.Names().empty());
}

// The mode is read from the order of the row's children: undo is last normally and first in
// left-hand mode. No frame runs between setting and check, so the change has to happen within the
// preference call.
TEST_F(GameScreenTest, LeftHandModeTurnsTheButtonRowAroundAndBackAgain) {
    const Engine::GameObject& undo = Screen().bottomPanelPortrait->undoButton->Object();
    const Engine::GameObject& row = *undo.Parent();
    EXPECT_EQ(&row.Child(row.ChildCount() - 1), &undo);
    Preferences::Instance().SetLeftHandMode(true);
    EXPECT_EQ(&row.Child(0), &undo);
    Preferences::Instance().SetLeftHandMode(false);
    EXPECT_EQ(&row.Child(row.ChildCount() - 1), &undo);
}

// The panel hidden on an upright screen is checked too, since a later turn shows it and it must
// not come up with a stale undo button.
TEST_F(GameScreenTest, TheUndoButtonsFollowTheUndoSetting) {
    Preferences::Instance().SetAllowUndo(false);
    EXPECT_FALSE(Screen().bottomPanelPortrait->undoButton->Interactable());
    EXPECT_FALSE(Screen().bottomPanelLandscape->undoButton->Interactable());
}

} // namespace
