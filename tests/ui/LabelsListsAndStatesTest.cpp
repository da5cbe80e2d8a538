/*
 * Checks value labels that count towards a number, a radial bar, a list that builds cells from a
 * template and a keyed state switcher. Three fixtures build the objects, and the tests step the
 * loop by frames or seconds to observe counts and waits in progress. Results are collected as
 * sequences, such as the numbers shown, the models bound to a cell or the callbacks run, so that
 * order and repetition are checked along with the final state.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "UiScene.h"
#include "engine/Animation.h"
#include "engine/Clock.h"
#include "engine/MainThread.h"
#include "engine/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/CircleProgressbar.h"
#include "ui/SimpleListView.h"
#include "ui/UIState.h"
#include "ui/VelmoraValueLabel.h"
#include "ui/VelmoraValueNotificationLabel.h"

namespace Velmora {
namespace {

using testing::ElementsAre;

struct ValueLabelTest : testing::Test, UiScene {
    Engine::UI::Label* text = nullptr;
    VelmoraValueLabel* value = nullptr;
    VelmoraValueNotificationLabel* notification = nullptr;
    int changes = 0;
    Engine::Subscription counting;

    ValueLabelTest() {
        // The batch lasts to the end of the constructor, so the notification label, its colours
        // and the link to it are set before the components wake.
        Engine::Scene::Batch batch(scene);
        Engine::GameObject& object = Add("value", Root(), 0, 0, 100, 30).Object();
        text = &object.AddComponent<Engine::UI::Label>();
        value = &object.AddComponent<VelmoraValueLabel>();
        Engine::GameObject& beside = Add("notification", Root(), 0, 40, 100, 30).Object();
        beside.AddComponent<Engine::Animation>();
        notification = &beside.AddComponent<VelmoraValueNotificationLabel>();
        notification->label = &beside.AddComponent<Engine::UI::Label>();
        notification->positiveColour = {0, 1, 0, 1};
        notification->negativeColour = {1, 0, 0, 1};
        value->notificationLabel = notification;
        // Counting starts before the first value is set, which lets a test prove that the first
        // text raises no event.
        counting = value->onValueChanged.Add([this] { ++changes; });
    }

    // The shown value at each frame until the count ends.
    std::vector<int64_t> CountFrames() {
        std::vector<int64_t> shown;
        // A frame runs before each reading, so the last entry is the value on the frame that ended
        // the count. With no count running the result is empty, so callers that read front() or
        // back() must start a count first.
        while (value->IsUpdating()) {
            loop.RunFrames(1);
            shown.push_back(value->CurrentValue());
        }
        return shown;
    }
};

TEST_F(ValueLabelTest, AJumpShowsTheValueAndOnlyLaterChangesRaiseTheEvent) {
    value->SetValue(5, false);
    EXPECT_EQ(text->Text(), "5");
    EXPECT_EQ(changes, 0) << "the first text";
    value->SetValue(5, false);
    EXPECT_EQ(changes, 0) << "the same value";
    value->SetValue(7, false);
    EXPECT_EQ(changes, 1);

    value->Object().SetActive(false);
    // A count is asked for, but the object is inactive, so the value is shown within the call and
    // no frame is needed.
    value->SetValue(9, true);
    EXPECT_EQ(text->Text(), "9") << "an inactive label jumps";
}

TEST_F(ValueLabelTest, CountsOverItsDurationAndStopsOnTheTarget) {
    value->SetValue(0, false);
    value->SetValue(100, true);
    // SetValue leaves the old number on show; the count moves only as frames run.
    EXPECT_EQ(value->CurrentValue(), 0);
    // start + floor(e / 0.2 x 100), e growing by each frame's 1/60 from the first frame on (in floats 0.25 of the
    // way is a hair short); a frame after the count the target.
    EXPECT_THAT(CountFrames(), ElementsAre(0, 8, 16, 24, 33, 41, 49, 58, 66, 74, 83, 91, 99, 99, 100));
    EXPECT_EQ(text->Text(), "100");
    EXPECT_EQ(notification->label->Text(), "+100");
}

TEST_F(ValueLabelTest, AChangeDuringACountCountsOnFromTheShownValueAndNotifiesTheSum) {
    value->SetValue(10, false);
    value->SetValue(15, true);
    loop.RunFrames(6);
    const int64_t shown = value->CurrentValue();
    // The first change was +5 and this one is another +5. The notification adds them to +10,
    // whatever number the label had reached in between.
    value->SetValue(20, true);
    EXPECT_EQ(notification->label->Text(), "+10");
    EXPECT_EQ(notification->label->Color, (Engine::Color{0, 1, 0, 1}));
    const std::vector<int64_t> frames = CountFrames();
    // The second count starts from the number on show. Starting again from 10 could make the label
    // step backwards.
    EXPECT_GE(frames.front(), shown);
    EXPECT_EQ(frames.back(), 20);

    value->SetValue(15, true);
    EXPECT_EQ(notification->label->Text(), "-5");
    EXPECT_EQ(notification->label->Color, (Engine::Color{1, 0, 0, 1}));
    // Runs the count to its end, so that the next call finds the label at rest on 15 and is a
    // change of 0.
    CountFrames();
    value->SetValue(15, true);
    EXPECT_EQ(notification->label->Text(), "-5") << "a change of 0 shows nothing";
}

TEST_F(ValueLabelTest, ADeactivatedCountEndsOnTheTargetWhenEnabledAgain) {
    value->SetValue(0, false);
    value->SetValue(50, true);
    loop.RunFrames(2);
    value->Object().SetActive(false);
    // Twenty frames are 0.33 s, longer than the 0.2 s count, so a count that went on while
    // inactive would have reached 50 by now.
    loop.RunFrames(20);
    EXPECT_LT(value->CurrentValue(), 50);
    // Enabling the object finishes the count at once: the target is shown before another frame
    // runs.
    value->Object().SetActive(true);
    EXPECT_EQ(value->CurrentValue(), 50);
    EXPECT_FALSE(value->IsUpdating());
}

TEST_F(ValueLabelTest, FormatsWithGroupSeparatorsAndMonospaceTags) {
    struct Case {
        bool commas, monospace;
        int64_t number;
        const char* text;
    };
    // The sign stays outside the grouping, so -1234 becomes -1,234. With both options on, each
    // digit group is preceded by the wide tag and each comma by the narrow one, because a tag's
    // width holds until the next tag.
    const Case cases[] = {
        {false, false, 1234567, "1234567"},
        {true, false, 1234567, "1,234,567"},
        {true, false, -1234, "-1,234"},
        {false, true, 1234, "<mspace=0.6em>1234"},
        {true, true, 1234567, "<mspace=0.6em>1<mspace=0.3em>,<mspace=0.6em>234<mspace=0.3em>,<mspace=0.6em>567"},
    };
    value->monospaceWidth = 0.6f;
    value->commaSeparatorMonospaceWidth = 0.3f;
    for (const Case& c : cases) {
        value->useCommaSeparatorFormat = c.commas;
        value->monospaceFont = c.monospace;
        // Setting the same number again is no change, and the first two cases share 1234567. Going
        // through number + 1 makes the second call a real change, so the text is built with the
        // flags just set.
        value->SetValue(c.number + 1, false);
        value->SetValue(c.number, false);
        EXPECT_EQ(text->Text(), c.text);
        EXPECT_EQ(value->CurrentValueString(), c.text);
    }
}

TEST_F(ValueLabelTest, TheRadialBarIsTheFillOfItsImage) {
    auto& image = text->Object().AddComponent<Engine::UI::Image>();
    image.Type = Engine::UI::Image::ImageType::Filled;
    auto& bar = text->Object().AddComponent<CircleProgressbar>();
    bar.SetProgress(0.25f);
    EXPECT_FLOAT_EQ(image.FillAmount, 0.25f);
    // Progress above the full circle is clamped: 2 is stored as 1.
    bar.SetProgress(2);
    EXPECT_FLOAT_EQ(bar.Progress(), 1);
}

class NameCell : public ListViewCell<std::string> {
public:
    std::vector<std::string> seen;

protected:
    // The prefix separates the binding made when the cell is new from later ones, so a test can
    // tell a reused cell from a rebuilt one.
    void ModelUpdated() override { seen.push_back((InitialModelUpdate() ? "first " : "") + Model()); }
};

struct ListViewTest : testing::Test, UiScene {
    SimpleListView<NameCell, std::string> list;

    ListViewTest() {
        // The list finds its cell by the registered name, so this name and cellPrefab have to
        // match.
        Engine::Templates::Register("NameCell", [](Engine::GameObject& root) { root.AddComponent<NameCell>(); });
        list.content = &Add("content", Root(), 0, 0, 100, 300);
        list.cellPrefab = "NameCell";
    }
};

TEST_F(ListViewTest, SetItemsBuildsOneCellPerItemAndRefreshRebindsThem) {
    list.SetItems({"a", "b"});
    ASSERT_EQ(list.Cells().size(), 2u);
    EXPECT_EQ(list.Cells()[1]->Index, 1);
    EXPECT_THAT(list.Cells()[0]->seen, ElementsAre("first a"));

    // The cells are kept and bound again: "d" follows "first b" in the same cell's record, without
    // the prefix of a new cell.
    list.RefreshItems({"c", "d"});
    EXPECT_THAT(list.Cells()[1]->seen, ElementsAre("first b", "d"));
    // Refreshing creates no cells, so three items for two existing cells are out of range.
    EXPECT_THROW(list.RefreshItems({"x", "y", "z"}), std::out_of_range);

    list.SetItems({"e"});
    // The replaced cells still count as children until their destruction has been carried out,
    // which takes a frame.
    loop.RunFrames(1);
    EXPECT_EQ(list.Content()->Object().ChildCount(), 1u) << "the old cells are gone";
    // The model arrives untyped and is cast to the cell's std::string, so an int fails at the cast
    // instead of being converted.
    EXPECT_THROW(list.Cells()[0]->SetModel(0, 5), std::bad_any_cast) << "a model of another type";
}

struct UIStateTest : testing::Test, UiScene {
    UIState<std::string> state;
    Engine::GameObject& first = Add("first", Root(), 0, 0, 10, 10).Object();
    Engine::GameObject& second = Add("second", Root(), 0, 0, 10, 10).Object();
    std::vector<std::string> done;

    UIStateTest() {
        auto clip = [](const char* name, double length) {
            auto made = std::make_shared<Engine::AnimationClip>();
            made->Name = name;
            made->Length = length;
            return made;
        };
        // Keys and values are matched by position: "one" owns the first object and its clips,
        // "two" the second. In each value the objects come first, then the clip for entering the
        // state, then the clip for leaving it.
        state.keys = {"one", "two"};
        state.values = {{{&first}, clip("one in", 0.4), clip("one out", 0.4)},
                        {{&second}, clip("two in", 0.4), clip("two out", 0.4)}};
    }
    auto Callback(std::string name) {
        // The name is captured by value because the callback may run long after this function has
        // returned.
        return [this, name] { done.push_back(name); };
    }
};

TEST_F(UIStateTest, WithoutAnimationShowsTheKeysObjectsAndRunsTheCallbackOnce) {
    state.SetState("two", nullptr, Callback("two"));
    EXPECT_FALSE(first.ActiveSelf());
    EXPECT_TRUE(second.ActiveSelf());
    // Switching to the current key is ignored, so "again" is not recorded. An unknown key does
    // become the current one, but its callback is not run either.
    state.SetState("two", nullptr, Callback("again"));
    state.SetState("missing", nullptr, Callback("missing"));
    EXPECT_EQ(state.CurrentKey(), "missing");
    EXPECT_THAT(done, ElementsAre("two"));
}

TEST_F(UIStateTest, ANewerSwitchMakesTheOlderSkipItsInClipAndWaitsRoundUpToWholeSeconds) {
    auto& animation = first.AddComponent<Engine::Animation>();
    animation.PlayAutomatically = false;
    // There is no earlier state to leave, so the in-clip starts immediately.
    state.SetState("one", &animation, Callback("one"));
    EXPECT_TRUE(animation.IsPlaying("one in"));
    loop.RunFor(1.0);
    EXPECT_TRUE(done.empty()) << "0.4 s waits 1,010 ms";
    // The 0.4 s clip is rounded up to a whole second and 10 ms are added; 1.0 s falls short of
    // that wait and 1.02 s passes it.
    loop.RunFor(0.02);
    EXPECT_THAT(done, ElementsAre("one"));

    state.SetState("two", &animation, Callback("two"));
    EXPECT_TRUE(animation.IsPlaying("one out"));
    loop.RunFor(0.5);
    // Half a second into the switch to "two", its out-clip's wait is still running when this newer
    // switch takes over.
    state.SetState("one", &animation, Callback("back"));
    // This brings the older switch to 1.1 s, past its 1.01 s wait. It wakes, finds itself
    // replaced, skips "two in" and calls back.
    loop.RunFor(0.6);
    EXPECT_THAT(done, ElementsAre("one", "two")) << "the cut-short switch still calls back";
    EXPECT_FALSE(animation.IsPlaying("two in"));
    // The newer switch needs two waits of 1.01 s, 2.02 s in all, and has had 0.6 s, so 1.5 s more
    // reaches 2.1 s.
    loop.RunFor(1.5); // its out-clip's wait, then its in-clip's
    EXPECT_THAT(done, ElementsAre("one", "two", "back"));
}

} // namespace
} // namespace Velmora
