/*
 * Drives popups and tab bars through a NavigationScene, building the popup's object tree in code.
 * A popup test shows a SimplePopup with an intent, then finds its labels and buttons by object
 * path. The outcome is read twice: as the bool in the task that ShowPopup returns, and as the
 * strings which the intent's actions append to a vector in the fixture. Where the loop runs
 * between steps matters, since an action and the end of its task come at different moments. The
 * native cases take the same intent to a scripted dialog, and the tab cases read which tab objects
 * are active.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "NavigationScene.h"
#include "RecordingAnalytics.h"
#include "engine/HeadlessNativeDialogs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/Localization.h"
#include "ui/SimplePopup.h"
#include "ui/TabBarScreen.h"

namespace {

using testing::ElementsAre;
using Velmora::UI::SimplePopup;
using Velmora::UI::SimplePopupIntent;

// The name becomes a step in the path that LabelText looks up, so renaming an object means
// changing the paths in the tests.
Engine::UI::Label& AddLabel(Engine::GameObject& parent, std::string name) {
    Engine::GameObject& object = Engine::GameObject::Create(std::move(name), &parent);
    object.AddComponent<Engine::UI::RectTransform>();
    return object.AddComponent<Engine::UI::Label>();
}

// Returns the object rather than its Button, because the popup's fields take the object and a
// label is then added beneath it.
Engine::GameObject& AddButton(Engine::GameObject& parent, std::string name) {
    Engine::GameObject& object = Engine::GameObject::Create(std::move(name), &parent);
    object.AddComponent<Engine::UI::RectTransform>();
    object.AddComponent<Engine::UI::Button>();
    return object;
}

class PopupTest : public testing::Test, public NavigationScene {
protected:
    PopupTest() {
        // The name "Popup" links three places: this template, the factory registration below and
        // the FindChild calls in the helpers.
        Engine::Templates::Register("Popup", [](Engine::GameObject& root) {
            root.AddComponent<Engine::UI::RectTransform>();
            root.AddComponent<Engine::Animator>(ScreenController(false));
            auto& popup = root.AddComponent<SimplePopup>();
            popup.title = AddLabel(root, "Title");
            popup.text = AddLabel(root, "Text");
            popup.yesButton = AddButton(root, "Yes");
            popup.noButton = AddButton(root, "No");
            // Both button fields must be set before this point, as they are dereferenced to become
            // the parents. This gives the paths "Yes/Label" and "No/Label".
            popup.yesButtonText = AddLabel(*popup.yesButton, "Label");
            popup.noButtonText = AddLabel(*popup.noButton, "Label");
        });
        factory.Register<SimplePopup>("Popup");
    }

    SimplePopup& Popup() const { return *content.FindChild("Popup")->GetComponent<SimplePopup>(); }
    // The path is relative to the popup, so "Yes/Label" looks up "Popup/Yes/Label". The popup must
    // be in the scene, since the lookup is dereferenced at once.
    std::string LabelText(const std::string& path) const {
        return content.FindChild("Popup/" + path)->GetComponent<Engine::UI::Label>()->Text();
    }
    // Raises the button's event directly, so no pointer input or animation state stands between
    // the test and the popup's handler.
    void Click(const std::string& button) {
        content.FindChild("Popup/" + button)->GetComponent<Engine::UI::Button>()->OnClick.Raise();
    }

    // Both actions are set even for a popup with one button, so that running the wrong one shows
    // up in the list. They capture the fixture and must not run after it is gone.
    std::shared_ptr<SimplePopupIntent> Intent(bool hasNoButton) {
        auto intent = std::make_shared<SimplePopupIntent>();
        intent->HasNoButton = hasNoButton;
        intent->YesButtonAction = [this] { actions.push_back("yes"); };
        intent->NoButtonAction = [this] { actions.push_back("no"); };
        return intent;
    }

    // Compared with ElementsAre, so an action that runs twice, or both running, fails a test just
    // as a missing one does.
    std::vector<std::string> actions;
};

TEST_F(PopupTest, AnIntentWithNoValuesShowsWarningAnEmptyMessageAndYesAndNo) {
    // HasNoButton is left untouched too, so the check for an active No button also pins the
    // default to two buttons.
    navigation.ShowPopup<SimplePopup>(std::make_shared<SimplePopupIntent>());
    EXPECT_EQ(LabelText("Title"), "Warning");
    EXPECT_EQ(LabelText("Text"), "");
    EXPECT_EQ(LabelText("Yes/Label"), "Yes");
    EXPECT_EQ(LabelText("No/Label"), "No");
    EXPECT_TRUE(content.FindChild("Popup/No")->ActiveSelf());
}

TEST_F(PopupTest, KeysWinOverFallbacksAndAnOpenPopupTranslatesAgainWhenTheLanguageChanges) {
    Engine::LanguageSource& terms = Engine::LocalizationManager::GlobalSource();
    // Each translation spells out its language and key, for example "de:quit_title", so a label
    // shows exactly which entry it came from.
    for (const char* code : {"en", "de"}) {
        terms.AddLanguage({code, code});
        for (const char* key : {"quit_title", "quit_yes", "quit_no"})
            terms.SetTranslation(key, code, std::string(code) + ":" + key);
    }
    // Set before the popup opens, so that the later switch to "de" is a real change of language.
    Engine::LocalizationManager::SetCurrentLanguageCode("en");
    auto intent = std::make_shared<SimplePopupIntent>();
    intent->TitleKey = "quit_title";
    intent->MessageKey = "";
    intent->Message = "Leave?";
    intent->YesButtonTextKey = "quit_yes";
    intent->NoButtonTextKey = "quit_no";
    navigation.ShowPopup<SimplePopup>(intent);
    EXPECT_EQ(LabelText("Text"), "Leave?");

    // Nothing is called on the popup after this, so the new texts must come from its own response
    // to the language change.
    Engine::LocalizationManager::SetCurrentLanguageCode("de");

    EXPECT_EQ(LabelText("Title"), "de:quit_title");
    EXPECT_EQ(LabelText("Yes/Label"), "de:quit_yes");
    EXPECT_EQ(LabelText("No/Label"), "de:quit_no");
}

struct AnswerCase {
    // Used as the suffix of the generated test name, so it must be unique in the suite and free of
    // spaces and punctuation.
    const char* Name;
    bool HasNoButton;
    // "Yes", "No", "back" or "pop".
    std::string Answer;
    // The value expected in the task, while Action is the single entry expected in the fixture's
    // list.
    bool Result;
    std::string Action;
};

class PopupAnswerTest : public PopupTest, public testing::WithParamInterface<AnswerCase> {};

TEST_P(PopupAnswerTest, ThePopupAnswersWithTheButtonPressedOrItsDefaultAndRunsTheActionBeforeItHasAnimatedOut) {
    const AnswerCase& test = GetParam();
    const Engine::Task<bool> answer = navigation.ShowPopup<SimplePopup>(Intent(test.HasNoButton));
    EXPECT_EQ(content.FindChild("Popup/No")->ActiveSelf(), test.HasNoButton);
    // Gives the popup time to animate in, so the answer reaches one that is fully open.
    loop.RunFor(1);

    // Any value other than "back" and "pop" is taken as the name of a button object, so its
    // spelling must match the template.
    if (test.Answer == "back")
        PressBack();
    else if (test.Answer == "pop")
        navigation.Pop(true);
    else
        Click(test.Answer);

    // Checked before the loop runs again: the action has to run within the press itself, while the
    // task stays open until the popup has animated out.
    EXPECT_THAT(actions, ElementsAre(test.Action));
    EXPECT_FALSE(answer.IsCompleted());
    loop.RunFor(1);
    // An assertion that stops the test, because the result may be read only from a task that has
    // completed.
    ASSERT_TRUE(answer.IsCompletedSuccessfully());
    EXPECT_EQ(answer.Result(), test.Result);
    EXPECT_THAT(navigation.Stack(), testing::IsEmpty());
}

// Without a press on a button the default answer depends on HasNoButton: with a No button, back
// gives false and "no"; with Yes alone, it gives true and "yes".
INSTANTIATE_TEST_SUITE_P(Cases, PopupAnswerTest,
                         testing::Values(AnswerCase{"Yes", true, "Yes", true, "yes"},
                                         AnswerCase{"No", true, "No", false, "no"},
                                         AnswerCase{"BackAnswersNo", true, "back", false, "no"},
                                         AnswerCase{"PopAnswersNo", true, "pop", false, "no"},
                                         AnswerCase{"BackAnswersYesWithOneButton", false, "back", true, "yes"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PopupTest, ASecondBackPressWhileThePopupAnimatesOutDoesNothing) {
    // Menu lies beneath the popup so that a second back press which got through would have a
    // screen to act on.
    Register<MenuScreen>("Menu");
    navigation.Push<MenuScreen>(false);
    const Engine::Task<bool> answer = navigation.ShowPopup<SimplePopup>(Intent(true));
    loop.RunFor(1);

    PressBack();
    PressBack();
    loop.RunFor(1);

    EXPECT_THAT(actions, ElementsAre("no"));
    EXPECT_FALSE(answer.Result());
    EXPECT_THAT(StackNames(), ElementsAre("Menu"));
}

// Cancellation lets the caller tell a question that was never answered from one answered No, and
// neither action runs.
TEST_F(PopupTest, APopupDestroyedWithoutAnAnswerCancelsTheQuestion) {
    const Engine::Task<bool> answer = navigation.ShowPopup<SimplePopup>(Intent(true));
    ui.Destroy();
    loop.RunFrames(2);
    EXPECT_TRUE(answer.IsCanceled());
    EXPECT_TRUE(actions.empty());
}

struct NativeCase {
    const char* Name;
    bool UseNativePopups;
    bool HasNoButton;
    // Index into the buttons the dialog shows: 0 is Yes, 1 is No, and -1 stands for a dialog
    // dismissed without a choice.
    int Button;
    bool Result;
    std::string Action;
};

class NativePopupTest : public PopupTest, public testing::WithParamInterface<NativeCase> {
protected:
    NativePopupTest() {
        auto installed = std::make_unique<Engine::HeadlessNativeDialogs>();
        // The raw pointer is taken before the move, since Install receives the ownership and the
        // fixture still needs to script and inspect the dialogs.
        dialogs = installed.get();
        Engine::NativeDialogs::Install(std::move(installed));
    }

    Engine::HeadlessNativeDialogs* dialogs = nullptr;
};

TEST_P(NativePopupTest, TheNativeRouteAsksTheSystemDialogWithTheSameTextsAndActions) {
    const NativeCase& test = GetParam();
    const RecordingAnalytics analytics;
    navigation.UseNativePopups = test.UseNativePopups;
    // The reply has to be queued before the popup is requested, as the dialog takes it from the
    // script.
    dialogs->Script.push_back(test.Button);
    auto intent = Intent(test.HasNoButton);
    intent->Message = "Reshuffle?";
    intent->ScreenShownEvent = Velmora::Event{};

    // The second argument is the opposite of the setting, so exactly one of the two asks for the
    // native route in each case.
    const Engine::Task<bool> answer = navigation.ShowPopup<SimplePopup>(intent, !test.UseNativePopups);
    loop.RunFrames(1);

    ASSERT_TRUE(answer.IsCompletedSuccessfully());
    EXPECT_EQ(answer.Result(), test.Result);
    EXPECT_THAT(actions, ElementsAre(test.Action));
    EXPECT_THAT(navigation.Stack(), testing::IsEmpty());
    ASSERT_EQ(dialogs->Shown.size(), 1u);
    // The intent sets no title, so this is the same fallback that the popup built from the
    // template shows.
    EXPECT_EQ(dialogs->Shown[0].Title, "Warning");
    EXPECT_EQ(dialogs->Shown[0].Message, "Reshuffle?");
    const std::vector<std::string> buttons =
        test.HasNoButton ? std::vector<std::string>{"Yes", "No"} : std::vector<std::string>{"Yes"};
    EXPECT_EQ(dialogs->Shown[0].Buttons, buttons);
    EXPECT_THAT(analytics.Names(), ElementsAre("Screen_Shown"));
}

// In the last case the script gives -1 and Yes is the only button, so dismissing counts as yes:
// the result is true and "yes" is recorded.
INSTANTIATE_TEST_SUITE_P(Cases, NativePopupTest,
                         testing::Values(NativeCase{"Yes", true, true, 0, true, "yes"},
                                         NativeCase{"No", true, true, 1, false, "no"},
                                         NativeCase{"ForcedDismissedAnswersNo", false, true, -1, false, "no"},
                                         NativeCase{"OneButtonRunsYesWhenDismissed", true, false, -1, true, "yes"}),
                         [](const auto& info) { return std::string(info.param.Name); });

class TabsScreen : public Velmora::UI::TabBarScreen<Velmora::UI::EmptyIntent> {
protected:
    // The order of the pushes fixes the indices used by SelectTab and Tabs: Menu is 0, Options 1
    // and Game 2.
    void SetupTabs() override {
        PushTab<MenuScreen>();
        PushTab<OptionsScreen>();
        PushTab<GameScreen>();
    }
};

class TabBarTest : public testing::Test, public NavigationScene {
protected:
    TabBarTest() {
        Register<MenuScreen>("Menu");
        Register<OptionsScreen>("Options");
        // The animated look gives this tab an Animator, whose state the test reads while the tab
        // is hidden.
        Register<GameScreen>("Game", Look::Animated);
        Register<TabsScreen>("Tabs");
    }

    std::vector<bool> TabsActive(const TabsScreen& tabs) const {
        std::vector<bool> active;
        for (const auto& tab : tabs.Tabs())
            active.push_back(tab->Object().ActiveSelf());
        return active;
    }
};

TEST_F(TabBarTest, TabsAreBuiltOffTheStackWithOnlyTheFirstShownAndSelectTabShowsOne) {
    // Declared before the subscription, so it outlives the handler that holds a reference to it.
    int pushes = 0;
    const Engine::Subscription pushed =
        navigation.ScreenPushed.Add([&pushes](Velmora::UI::UIScreenWithoutIntent&) { ++pushes; });
    TabsScreen& tabs = navigation.Push<TabsScreen>(false);

    // Four screens are created, the bar and its three tabs, yet only the bar is announced and put
    // on the stack.
    EXPECT_EQ(pushes, 1);
    EXPECT_THAT(StackNames(), ElementsAre("Tabs"));
    EXPECT_THAT(TabsActive(tabs), ElementsAre(true, false, false));
    EXPECT_EQ(tabs.Tabs()[2]->Parent.Get(), &tabs);
    EXPECT_EQ(tabs.Tabs()[2]->Navigation.Get(), &navigation);
    EXPECT_EQ(tabs.Tabs()[2]->GetComponent<Engine::Animator>()->CurrentStateInfo().Name, "Off");

    tabs.SelectTab(2);
    EXPECT_THAT(TabsActive(tabs), ElementsAre(false, false, true));
    // With three tabs, 3 is one past the last index: it is neither clamped nor rejected, and every
    // tab ends up hidden.
    tabs.SelectTab(3);
    EXPECT_THAT(TabsActive(tabs), ElementsAre(false, false, false));
}

} // namespace
