/*
 * Checks the navigation stack: pushing, popping, replacing, covering, locking input, the back key
 * and failures. The fixture registers four screens: Menu and Options without animation, Game with
 * opening and closing animations, and a transparent Overlay. Tests compare the stack, which
 * changes at once, with the journal and the objects, which may follow only after an animation or a
 * frame. The animations last 0.5 s, so running the loop for 1 s lets an opening or a normal
 * closing finish. Parameterised tests run one body over a table of cases.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "NavigationScene.h"
#include "RecordingAnalytics.h"
#include "engine/Log.h"
#include "platform/core/SDK.h"

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;
using Velmora::UI::NavigationScreen;

class NavigationScreenTest : public testing::Test, public NavigationScene {
protected:
    NavigationScreenTest() {
        Register<MenuScreen>("Menu");
        Register<GameScreen>("Game", Look::Animated);
        Register<OptionsScreen>("Options");
        Register<OverlayScreen>("Overlay", Look::Plain, true);
        // The subscriptions are kept in members, so the journal receives the navigation's events
        // for the whole test, next to the screens' own hooks.
        suspended = navigation.ScreenSuspended.Add(
            [](Velmora::UI::UIScreenWithoutIntent& screen) { Note(screen, "suspended"); });
        resumed =
            navigation.ScreenResumed.Add([](Velmora::UI::UIScreenWithoutIntent& screen) { Note(screen, "resumed"); });
        pushed = navigation.ScreenPushed.Add([this](Velmora::UI::UIScreenWithoutIntent& screen) {
            // The event comes before the new screen joins the stack, so the first push reports 0
            // and the second reports 1.
            Note(screen, "pushed onto " + std::to_string(navigation.Stack().size()));
        });
    }

    // The child must exist: a name that is not found gives null, which is dereferenced here.
    bool Active(const std::string& name) const { return content.FindChild(name)->ActiveSelf(); }

    Engine::Subscription suspended;
    Engine::Subscription resumed;
    Engine::Subscription pushed;
};

TEST_F(NavigationScreenTest, PushSuspendsTheTopBeforeTheNewScreenExistsAndLoadsTheNewScreenInsideThePush) {
    navigation.Push<MenuScreen>(false);
    GameScreen& game = navigation.Push<GameScreen>(std::make_shared<TestIntent>(), true);

    // No frame has run, so the loading entries prove that a screen whose load needs no waiting is
    // loaded by the time Push returns.
    EXPECT_THAT(journal,
                ElementsAre("Menu Awake", "Menu pushed onto 0", "Menu Loading", "Menu Loaded", "Menu OnSuspend",
                            "Menu suspended", "Game Awake", "Game pushed onto 1", "Game Loading", "Game Loaded"));
    EXPECT_THAT(StackNames(), ElementsAre("Menu", "Game"));
    EXPECT_TRUE(navigation.Stack()[0]->IsSuspended());
    EXPECT_EQ(&game.Object(), content.FindChild("Game"));
    EXPECT_EQ(game.Parent.Get(), &navigation);
    EXPECT_EQ(game.Navigation.Get(), &navigation);
}

TEST_F(NavigationScreenTest, PopTakesTheTopAwayAtOnceThenClosesDestroysAndResumesTheScreenBelow) {
    navigation.Push<MenuScreen>(false);
    OptionsScreen& options = navigation.Push<OptionsScreen>(false);
    // Taken before the pop, while the screen can still be reached; the task outlives the screen
    // and reports how it ended.
    const Engine::Task<bool> closed = options.CloseTask();
    journal.clear();

    const Engine::Task<void> pop = navigation.Pop(true);

    EXPECT_THAT(StackNames(), ElementsAre("Menu"));
    // Animation was asked for, but Options has no animator, so there is nothing to wait for.
    EXPECT_TRUE(pop.IsCompleted());
    ASSERT_TRUE(closed.IsCompletedSuccessfully());
    // A plain pop ends the close task normally with false, not as cancelled or failed.
    EXPECT_FALSE(closed.Result());
    loop.RunFrames(1);
    // OnDestroy comes last because the object is destroyed in the frame, after the screen below
    // has already resumed.
    EXPECT_THAT(journal, ElementsAre("Options OnClose", "Menu OnResume", "Menu resumed", "Options OnDestroy"));
    EXPECT_FALSE(navigation.Stack()[0]->IsSuspended());
    EXPECT_EQ(content.FindChild("Options"), nullptr);
}

TEST_F(NavigationScreenTest, PopOnAnEmptyStackDoesNothing) {
    EXPECT_TRUE(navigation.Pop(true).IsCompleted());
    EXPECT_THAT(journal, IsEmpty());
}

struct AnimationCase {
    const char* Name;
    bool PushAnimated;
    bool PopAnimated;
    // The close animation plays: the pop waits for "Off" with input locked.
    bool PlaysClose;
};

// Joins the navigation fixture with a table of cases, so one body covers the combinations of
// animated push and pop.
class CloseAnimationTest : public NavigationScreenTest, public testing::WithParamInterface<AnimationCase> {};

TEST_P(CloseAnimationTest, ThePopWaitsForTheCloseAnimationOnlyWhenTheScreenOpenedAnimatedAndPopsAnimated) {
    const AnimationCase& test = GetParam();
    navigation.Push<MenuScreen>(false);
    GameScreen& game = navigation.Push<GameScreen>(test.PushAnimated);
    auto* animator = game.GetComponent<Engine::Animator>();
    // One second covers the 0.5 s opening, so an animated screen rests in "Idle". One pushed
    // without animation is still in "Off" and has no close to play.
    loop.RunFor(1);
    EXPECT_EQ(animator->CurrentStateInfo().Name, test.PushAnimated ? "Idle" : "Off");

    const Engine::Task<void> pop = navigation.Pop(test.PopAnimated);

    EXPECT_EQ(pop.IsCompleted(), !test.PlaysClose);
    // Input is locked exactly as long as the pop waits, and the canvas raycaster is switched along
    // with it.
    EXPECT_EQ(navigation.InputEnabled(), !test.PlaysClose);
    EXPECT_EQ(raycaster.Enabled(), !test.PlaysClose);
    // At 0.3 s the 0.5 s close is still playing; the next 0.5 s brings the total to 0.8 s and past
    // its end.
    loop.RunFor(0.3);
    EXPECT_EQ(pop.IsCompleted(), !test.PlaysClose);
    loop.RunFor(0.5);
    EXPECT_TRUE(pop.IsCompleted());
    EXPECT_TRUE(navigation.InputEnabled());
    EXPECT_TRUE(raycaster.Enabled());
    EXPECT_EQ(content.FindChild("Game"), nullptr);
    EXPECT_THAT(journal, testing::Contains("Menu OnResume"));
}

INSTANTIATE_TEST_SUITE_P(Cases, CloseAnimationTest,
                         testing::Values(AnimationCase{"OpenedAndPoppedAnimated", true, true, true},
                                         AnimationCase{"OpenedWithoutAnimation", false, true, false},
                                         AnimationCase{"PoppedWithoutAnimation", true, false, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(NavigationScreenTest, AScreenWithoutAnimatorClosesAtOnceEvenWhenPoppedAnimated) {
    navigation.Push<MenuScreen>(true);
    EXPECT_TRUE(navigation.Pop(true).IsCompleted());
    EXPECT_TRUE(navigation.InputEnabled());
}

TEST_F(NavigationScreenTest, ACloseAnimationThatNeverEndsIsGivenUpAfterItsLengthAndASecondReleasingEverything) {
    // Registering GameScreen again makes "Stuck" its template for the push below.
    Register<GameScreen>("Stuck", Look::StuckClosing);
    navigation.Push<MenuScreen>(false);
    GameScreen& stuck = navigation.Push<GameScreen>(true);
    const Engine::Task<bool> closed = stuck.CloseTask();
    loop.RunFor(1);
    // The capture starts before the pop, so the warning written during the wait is counted.
    Engine::LogCapture log;

    const Engine::Task<void> pop = navigation.Pop(true);
    // The limit is the 0.5 s clip plus 1 s. At 1.4 s the pop still waits, and at 1.7 s it has
    // given up.
    loop.RunFor(1.4);
    EXPECT_FALSE(pop.IsCompleted());
    EXPECT_FALSE(navigation.InputEnabled());
    loop.RunFor(0.3);

    // Giving up must release all that a normal close does: the pop, the close task, the input lock
    // and the object itself.
    EXPECT_TRUE(pop.IsCompleted());
    EXPECT_TRUE(closed.IsCompletedSuccessfully());
    EXPECT_TRUE(navigation.InputEnabled());
    EXPECT_TRUE(raycaster.Enabled());
    EXPECT_EQ(content.FindChild("Stuck"), nullptr);
    EXPECT_EQ(log.Count("Screen 'Stuck' did not reach the animator state 'Off' within 1.5 s of closing"), 1u);
}

TEST_F(NavigationScreenTest, AnAnimatedPopSwitchesTheClosingScreensOwnRaycasterOffAndShowsTheBlocker) {
    Engine::GameObject& blocker = Engine::GameObject::Create("Blocker", &ui);
    blocker.SetActive(false);
    navigation.UIBlocker = blocker;
    // Set before the pushes, because a screen receives its own canvas and raycaster when it is
    // pushed; the template adds neither.
    navigation.UseSortingOverrides = true;
    navigation.Push<MenuScreen>(false);
    GameScreen& game = navigation.Push<GameScreen>(true);
    loop.RunFor(1);

    const Engine::Task<void> pop = navigation.Pop(true);

    EXPECT_FALSE(game.GetComponent<Engine::UI::GraphicRaycaster>()->Enabled());
    // The blocker is shown for the length of the close and hidden again when the pop ends.
    EXPECT_TRUE(blocker.ActiveSelf());
    loop.RunFor(1);
    EXPECT_TRUE(pop.IsCompleted());
    EXPECT_FALSE(blocker.ActiveSelf());
}

TEST_F(NavigationScreenTest, InputLockKeysFormASet) {
    navigation.DisableInput("ui");
    navigation.DisableInput("ui");
    navigation.DisableInput("ads");
    // One release undoes both "ui" locks, since a key is either held or not. Input stays off
    // because "ads" still holds its own.
    navigation.EnableInput("ui");
    EXPECT_FALSE(navigation.InputEnabled());
    EXPECT_FALSE(raycaster.Enabled());
    navigation.EnableInput("ads");
    EXPECT_TRUE(navigation.InputEnabled());
    EXPECT_TRUE(raycaster.Enabled());
}

TEST_F(NavigationScreenTest, WithSortingOverridesEachScreenDrawsAboveTheOneBelowOnACanvasOfItsOwn) {
    navigation.UseSortingOverrides = true;
    navigation.StartingSortingOrder = 10;
    std::vector<int> orders;
    for (int i = 0; i < 3; ++i) {
        MenuScreen& screen = navigation.Push<MenuScreen>(false);
        ASSERT_NE(screen.GetComponent<Engine::UI::GraphicRaycaster>(), nullptr);
        const auto* canvas = screen.GetComponent<Engine::UI::Canvas>();
        EXPECT_TRUE(canvas->OverrideSorting);
        orders.push_back(canvas->SortingOrder);
    }
    // The steps are 100 apart and begin one step above the start: 10 + 100, 10 + 200, 10 + 300.
    EXPECT_THAT(orders, ElementsAre(110, 210, 310));
}

struct CoverCase {
    const char* Name;
    std::vector<std::string> Pushed;
    // Active flags of the pushed screens once the last one has opened.
    std::vector<bool> Active;
};

class CoveredScreensTest : public NavigationScreenTest, public testing::WithParamInterface<CoverCase> {
protected:
    // Push needs the screen type at compile time, so the names in the table are mapped to types
    // here.
    void Push(const std::string& name) {
        if (name == "Menu")
            navigation.Push<MenuScreen>(true);
        else if (name == "Game")
            navigation.Push<GameScreen>(true);
        else if (name == "Options")
            navigation.Push<OptionsScreen>(true);
        else
            navigation.Push<OverlayScreen>(true);
        // Covered screens are deactivated once the new one has opened, so each opening is given
        // time to end before the next push.
        loop.RunFor(1);
    }
};

TEST_P(CoveredScreensTest, AnOpaqueScreenDeactivatesTheScreensBelowDownToTheNearestOpaqueOneOnceItHasOpened) {
    navigation.DisableHiddenScreens = true;
    const CoverCase& test = GetParam();
    for (const std::string& name : test.Pushed)
        Push(name);

    std::vector<bool> active;
    for (const auto& screen : navigation.Stack())
        active.push_back(screen->Object().ActiveSelf());
    EXPECT_EQ(active, test.Active);

    navigation.Pop(false);
    // Starts at the new top and goes down, and the decrement in the condition keeps the unsigned
    // index from wrapping. With four screens it visits 2, 1, 0, but stops at the first opaque one,
    // since screens below that remain covered.
    for (size_t i = test.Pushed.size() - 1; i-- > 0;) {
        EXPECT_TRUE(navigation.Stack()[i]->Object().ActiveSelf()) << i;
        if (test.Pushed[i] != "Overlay")
            break;
    }
}

// In the third case Options hides Overlay and Game, while Menu was already hidden when Game
// opened. In the last, Overlay is transparent, so Game stays visible beneath it.
INSTANTIATE_TEST_SUITE_P(
    Cases, CoveredScreensTest,
    testing::Values(CoverCase{"Opaque", {"Menu", "Game"}, {false, true}},
                    CoverCase{"Transparent", {"Menu", "Overlay"}, {true, true}},
                    CoverCase{
                        "OpaqueOverTransparent", {"Menu", "Game", "Overlay", "Options"}, {false, false, false, true}},
                    CoverCase{"TransparentOverOpaque", {"Menu", "Game", "Overlay"}, {false, true, true}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(NavigationScreenTest, AScreenPoppedBeforeItHasOpenedDeactivatesNothing) {
    navigation.DisableHiddenScreens = true;
    navigation.Push<MenuScreen>(false);
    navigation.Push<GameScreen>(true);
    // Game is popped before any frame runs, so its opening has not ended and Menu has not been
    // hidden yet.
    navigation.Pop(false);
    navigation.Push<OverlayScreen>(false);
    // Runs past the moment when Game's opening would have ended; a deactivation left pending by it
    // would show up here.
    loop.RunFor(1);
    EXPECT_TRUE(Active("Menu"));
}

TEST_F(NavigationScreenTest, FinishingAnimationsJumpsTheCoveringScreensClipsToTheirEnd) {
    navigation.DisableHiddenScreens = true;
    navigation.FinishAnimationsOnDisabledScreens = true;
    navigation.Push<MenuScreen>(false);
    GameScreen& game = navigation.Push<GameScreen>(true);
    // One frame takes the animator out of "Off" and into "Opening", far from the clip's end.
    loop.RunFrames(1);
    auto* animator = game.GetComponent<Engine::Animator>();
    ASSERT_EQ(animator->CurrentStateInfo().Name, "Opening");
    // Called directly on the screen's object, so the jump to "Idle" is seen without any further
    // frame.
    NavigationScreen::FinishAnimations(game.Object());
    EXPECT_EQ(animator->CurrentStateInfo().Name, "Idle");
}

struct FailingPush {
    const char* Name;
    std::function<void(NavigationScreen&)> Run;
};

class FailingPushTest : public NavigationScreenTest, public testing::WithParamInterface<FailingPush> {};

TEST_P(FailingPushTest, APushWhoseTemplateHasNoSuchScreenFailsBeforeAnythingChanges) {
    // The template builds an object but adds no screen component, which can be found out only
    // after the object has been created.
    Engine::Templates::Register("Broken", [](Engine::GameObject& root) { root.Name = "Broken"; });
    factory.Register<GameScreen>("Broken");
    navigation.Push<MenuScreen>(false);
    journal.clear();
    Engine::LogCapture log;

    EXPECT_THROW(GetParam().Run(navigation), std::runtime_error);

    // The failure must leave the old top in place and active: Menu is not suspended, closed or
    // even notified.
    EXPECT_THAT(StackNames(), ElementsAre("Menu"));
    EXPECT_FALSE(navigation.Stack()[0]->IsSuspended());
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_EQ(log.Count("Can't get 'UIScreenWithoutIntent' component from prefab 'Broken'"), 1u);
    // The rejected object is destroyed with the next frame, so it must not be looked for earlier.
    loop.RunFrames(1);
    EXPECT_EQ(scene.Find("Broken"), nullptr);
}

// NavigateTo returns a task, so its failure is fetched through Result(). The last case pushes
// MenuScreen, whose registered template is sound, and reaches "Broken" through the name carried in
// the intent.
INSTANTIATE_TEST_SUITE_P(
    Operations, FailingPushTest,
    testing::Values(FailingPush{"Push", [](NavigationScreen& n) { n.Push<GameScreen>(true); }},
                    FailingPush{"Replace", [](NavigationScreen& n) { n.Replace<GameScreen>(); }},
                    FailingPush{"NavigateTo", [](NavigationScreen& n) { n.NavigateTo<GameScreen>().Result(); }},
                    FailingPush{"OverrideWithoutScreen",
                                [](NavigationScreen& n) {
                                    n.Push<MenuScreen>(std::make_shared<TestIntent>(TestIntent{"Broken"}), true);
                                }}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(NavigationScreenTest, AScreenTypeWithoutTemplateIsLoggedOnce) {
    Engine::LogCapture log;
    EXPECT_THROW(navigation.Push<UnregisteredScreen>(true), std::runtime_error);
    EXPECT_THROW(navigation.Push<UnregisteredScreen>(true), std::runtime_error);
    // Both attempts throw, but the message for a missing type is written once.
    EXPECT_EQ(log.Count("Can't find screen with name 'UnregisteredScreen' in navigation pool."), 1u);
    EXPECT_THAT(navigation.Stack(), IsEmpty());
}

TEST_F(NavigationScreenTest, TheTemplateOverrideIsAskedBeforeTheScreenIsCreated) {
    Register<MenuScreen>("MenuMinimal");
    // Registered again after "MenuMinimal" so that "Menu" is the type's template once more, and
    // the override has something to replace.
    Register<MenuScreen>("Menu");
    navigation.Push<MenuScreen>(std::make_shared<TestIntent>(TestIntent{"MenuMinimal"}), false);
    EXPECT_THAT(StackNames(), ElementsAre("MenuMinimal"));
    // There is no entry for "Menu", so the default template was not built first and then
    // discarded.
    EXPECT_THAT(journal, ElementsAre("MenuMinimal Awake", "MenuMinimal pushed onto 0", "MenuMinimal Loading",
                                     "MenuMinimal Loaded"));
}

TEST_F(NavigationScreenTest, ReplacePopsTheTopWithoutAnimationAndSuspendsTheScreenBelowAgain) {
    navigation.Push<MenuScreen>(false);
    navigation.Push<GameScreen>(true);
    loop.RunFor(1);
    journal.clear();

    navigation.Replace<OptionsScreen>();

    EXPECT_THAT(StackNames(), ElementsAre("Menu", "Options"));
    // Menu gets OnSuspend although it was suspended already, and no OnResume in between. Game's
    // OnDestroy is missing because no frame has run since.
    EXPECT_THAT(journal, ElementsAre("Game OnClose", "Menu OnSuspend", "Menu suspended", "Options Awake",
                                     "Options pushed onto 1", "Options Loading", "Options Loaded"));
}

TEST_F(NavigationScreenTest, ReplaceOnAnEmptyStackIsAnAnimatedPush) {
    GameScreen& game = navigation.Replace<GameScreen>();
    loop.RunFrames(1);
    // An unanimated push would have left the animator in "Off".
    EXPECT_EQ(game.GetComponent<Engine::Animator>()->CurrentStateInfo().Name, "Opening");
}

TEST_F(NavigationScreenTest, NavigateToWaitsForTheTopToCloseThenPushesWithoutResumingTheScreenBelow) {
    navigation.Push<MenuScreen>(false);
    navigation.Push<GameScreen>(true);
    loop.RunFor(1);
    journal.clear();

    const auto navigated = navigation.NavigateTo<OptionsScreen>(false, true);
    // Game opened with animation and now closes with one, so the new screen is not pushed until
    // that has played.
    EXPECT_FALSE(navigated.IsCompleted());
    loop.RunFor(1);

    ASSERT_TRUE(navigated.IsCompletedSuccessfully());
    // The task's result is the screen that was pushed, the same one that is now on top.
    EXPECT_EQ(navigated.Result().Get(), navigation.Stack().back().Get());
    EXPECT_THAT(StackNames(), ElementsAre("Menu", "Options"));
    EXPECT_THAT(journal, testing::Not(testing::Contains("Menu OnResume")));
}

struct PopManyCase {
    const char* Name;
    std::function<void(NavigationScreen&)> Run;
    std::vector<std::string> Left;
};

class PopManyTest : public NavigationScreenTest, public testing::WithParamInterface<PopManyCase> {};

TEST_P(PopManyTest, ClosingOperationsLeaveTheStackAtOnce) {
    navigation.Push<MenuScreen>(false);
    navigation.Push<OptionsScreen>(false);
    navigation.Push<GameScreen>(true);
    navigation.Push<OverlayScreen>(false);
    loop.RunFor(1);

    GetParam().Run(navigation);

    // The stack is checked before any frame runs: it shrinks within the call, even where a closing
    // animation still plays.
    EXPECT_THAT(StackNames(), ElementsAreArray(GetParam().Left));
    loop.RunFor(1);
    EXPECT_TRUE(navigation.InputEnabled());
    // The objects go later, so they are counted after a second and must then match the screens
    // left on the stack.
    EXPECT_EQ(content.ChildCount(), GetParam().Left.size());
}

// The stack holds Menu, Options, Game and Overlay, bottom first. PopTo keeps the screen it finds,
// and a type that is not on the stack leaves the bottom screen. The loop of repeated pops ends
// because each call takes its screen off the stack without waiting for the animation.
INSTANTIATE_TEST_SUITE_P(
    Operations, PopManyTest,
    testing::Values(
        PopManyCase{"PopToStopsAtTheFirstFromTheTop",
                    [](NavigationScreen& n) { n.PopTo<OptionsScreen>(true); },
                    {"Menu", "Options"}},
        PopManyCase{"PopToStopsAtTheBottom", [](NavigationScreen& n) { n.PopTo<UnregisteredScreen>(true); }, {"Menu"}},
        PopManyCase{"PopToRoot", [](NavigationScreen& n) { n.PopToRoot(true); }, {"Menu"}},
        PopManyCase{"PopEverything", [](NavigationScreen& n) { n.PopEverything(false); }, {}},
        PopManyCase{"RepeatedPops",
                    [](NavigationScreen& n) {
                        while (!n.Stack().empty())
                            n.Pop(true);
                    },
                    {}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(NavigationScreenTest, PopToRootResumesTheTopAtOnceWhileTheOthersAnimateOut) {
    navigation.Push<MenuScreen>(false);
    navigation.Push<GameScreen>(true);
    loop.RunFor(1);
    journal.clear();

    navigation.PopToRoot(true);

    // Menu resumes within the call while Game is still animating out, which is why input remains
    // locked at this point.
    EXPECT_THAT(journal, ElementsAre("Game OnClose", "Menu OnResume", "Menu resumed"));
    EXPECT_FALSE(navigation.InputEnabled());
}

struct BackKeyCase {
    const char* Name;
    bool HandleBackButton;
    bool BackClosesScreen;
    bool InputLocked;
    bool Closes;
};

class BackKeyTest : public NavigationScreenTest, public testing::WithParamInterface<BackKeyCase> {};

TEST_P(BackKeyTest, TheBackKeyClosesTheTopScreenWhenEverythingAllowsIt) {
    const BackKeyCase& test = GetParam();
    navigation.HandleAndroidBackButton = test.HandleBackButton;
    navigation.Push<MenuScreen>(false);
    // Whether the back key may close a screen is set on that screen, and it is the top one that is
    // asked.
    navigation.Push<OptionsScreen>(false).AndroidBackClosesScreen = test.BackClosesScreen;
    if (test.InputLocked)
        navigation.DisableInput("test");

    PressBack();

    EXPECT_EQ(navigation.Stack().size(), test.Closes ? 1u : 2u);
}

// The first case allows everything; each of the others changes one condition, so one refusal is
// enough to keep the screen.
INSTANTIATE_TEST_SUITE_P(Cases, BackKeyTest,
                         testing::Values(BackKeyCase{"Closes", true, true, false, true},
                                         BackKeyCase{"NotHandled", false, true, false, false},
                                         BackKeyCase{"ScreenKeepsItself", true, false, false, false},
                                         BackKeyCase{"InputLocked", true, true, true, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(NavigationScreenTest, TheBackKeyOnAnEmptyStackDoesNothing) {
    PressBack();
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(NavigationScreenTest, CloseOnAScreenBelowTheTopPopsTheTop) {
    MenuScreen& menu = navigation.Push<MenuScreen>(false);
    navigation.Push<OptionsScreen>(false);
    // The request comes from Menu, yet it is Options that goes: Close pops the top of the stack,
    // whichever screen asked.
    menu.Close();
    EXPECT_THAT(StackNames(), ElementsAre("Menu"));
}

class ShownScreen : public Velmora::UI::UIScreen<Velmora::UI::EmptyIntent> {
public:
    std::optional<Velmora::Event> ScreenShownEvent() const override {
        Velmora::Event shown;
        // This name is replaced by "Screen_Shown" when the event is logged, while the screen name
        // below is kept.
        shown.Name = "ignored";
        shown.ScreenName = "Settings";
        return shown;
    }
};

TEST_F(NavigationScreenTest, APushedScreenWithAShownEventLogsItAsTheScreenShown) {
    // Created before the push, because the event is logged while the screen is being pushed.
    const RecordingAnalytics analytics;
    Register<ShownScreen>("Shown");
    navigation.Push<ShownScreen>(false);
    ASSERT_THAT(analytics.Names(), ElementsAre("Screen_Shown"));
    EXPECT_EQ(analytics.Events()[0].ScreenName, "Settings");
    EXPECT_EQ(Velmora::SDK::Analytics().LastShownScreenName, "Settings");
}

class FailingLoadScreen : public JournalScreen {
protected:
    // The task belongs to a completion source, so the load stays pending until the test decides
    // how it ends.
    Engine::Task<bool> LoadScreenAsync() override { return load.Task(); }

public:
    Engine::TaskCompletionSource<bool> load;
};

TEST_F(NavigationScreenTest, AFailedLoadRunsTheFailureHookOnceTheLoadEnds) {
    Register<FailingLoadScreen>("Loader");
    FailingLoadScreen& screen = navigation.Push<FailingLoadScreen>(false);
    // The push has returned with the load still pending, so neither Loaded nor LoadFailed is in
    // the journal.
    EXPECT_THAT(journal, ElementsAre("Loader Awake", "Loader pushed onto 0", "Loader Loading"));
    screen.load.SetException(std::make_exception_ptr(std::runtime_error("offline")));
    // The load's end is picked up as the loop runs, so the failure hook needs a frame.
    loop.RunFrames(1);
    EXPECT_THAT(journal, testing::Contains("Loader LoadFailed"));
}

TEST_F(NavigationScreenTest, AScreenDestroyedWithoutBeingPoppedCancelsItsCloseTask) {
    const Engine::Task<bool> closed = navigation.Push<GameScreen>(true).CloseTask();
    // Destroys the root panel with the navigation and its content, so the screen goes without a
    // pop. Its close task must still end, as cancelled and not with a result, or code waiting on
    // it would hang.
    ui.Destroy();
    loop.RunFrames(1);
    loop.RunFor(1);
    EXPECT_TRUE(closed.IsCanceled());
}

} // namespace
