/*
 * Plays pointer presses, drags and releases on a single control and checks how a button, a toggle
 * or a slider placed on it reacts. The fixture supplies the canvas and a background image, and
 * each test adds its own component to that image's object. Most checks compare a recorded list of
 * states or values, so a notification too many fails just like a missing one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "CanvasScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace {

using Engine::Vector2;
using Engine::UI::SelectionState;
using testing::ElementsAre;

// A button that notes each state its transitions show.
class WatchedButton : public Engine::UI::Button {
public:
    std::vector<SelectionState> shown;

protected:
    // The base runs first, so the button still makes its usual transition and the list only
    // records it.
    void DoStateTransition(SelectionState state, bool instant) override {
        Button::DoStateTransition(state, instant);
        shown.push_back(state);
    }
};

// The centre of the control; Outside lies beyond its right and top edges.
constexpr Vector2 Inside{100, 75};
constexpr Vector2 Outside{300, 200};

struct ControlsTest : testing::Test, CanvasScene {
    // Covers (50, 50) to (150, 100).
    Engine::UI::Image& background = AddImage("control", Root(), 50, 50, 100, 50, {1, 1, 1, 1});
    // Must stay declared after background, because members are initialised in order of
    // declaration.
    Engine::GameObject& control = background.Object();
};

TEST_F(ControlsTest, PressedWhileOverItHighlightedWhenDraggedOffNormalOnceReleased) {
    auto& button = control.AddComponent<WatchedButton>();
    // Drops whatever was shown while the component was being added, so the list begins with the
    // press.
    button.shown.clear();
    Press(Inside);
    EXPECT_EQ(button.CurrentSelectionState(), SelectionState::Pressed);
    Drag(Outside);
    EXPECT_EQ(button.CurrentSelectionState(), SelectionState::Highlighted);
    Drag(Inside);
    EXPECT_EQ(button.CurrentSelectionState(), SelectionState::Pressed);
    // The release shows Highlighted and then Normal, the fifth and sixth entries below, even
    // though the pointer is still over the button.
    Release(Inside);
    EXPECT_EQ(button.CurrentSelectionState(), SelectionState::Normal);
    button.SetInteractable(false);
    EXPECT_EQ(button.CurrentSelectionState(), SelectionState::Disabled);
    // The enter that comes with the press shows highlighted before the press shows pressed.
    EXPECT_THAT(button.shown,
                ElementsAre(SelectionState::Highlighted, SelectionState::Pressed, SelectionState::Highlighted,
                            SelectionState::Pressed, SelectionState::Highlighted, SelectionState::Normal,
                            SelectionState::Disabled));
}

TEST_F(ControlsTest, TransitionTintsTheTargetGraphic) {
    auto& button = control.AddComponent<Engine::UI::Button>();
    button.TargetGraphic = &background;
    Press(Inside);
    EXPECT_EQ(background.StateColor, button.Colors.Pressed);
    Release(Inside);
    EXPECT_EQ(background.StateColor, button.Colors.Normal);
}

TEST_F(ControlsTest, ButtonClicksOnlyWhenTheReleaseIsOverIt) {
    struct Case {
        const char* name;
        // The first point is the press, the last the release, and those between are drags; a path
        // of two points has no drag.
        std::vector<Vector2> path;
        int clicks;
    };
    const Case cases[] = {
        {"released over it", {Inside, Inside}, 1},
        {"dragged off and released outside", {Inside, Outside, Outside}, 0},
        {"dragged off and back", {Inside, Outside, Inside}, 1},
        {"pressed outside, released over it", {Outside, Inside}, 0},
    };
    auto& button = control.AddComponent<Engine::UI::Button>();
    int clicks = 0;
    const auto subscription = button.OnClick.Add([&] { ++clicks; });
    for (const Case& c : cases) {
        // All cases share one button, so the count starts afresh for each path.
        clicks = 0;
        Press(c.path.front());
        for (size_t i = 1; i + 1 < c.path.size(); ++i)
            Drag(c.path[i]);
        Release(c.path.back());
        EXPECT_EQ(clicks, c.clicks) << c.name;
    }
    button.SetInteractable(false);
    Click(Inside);
    EXPECT_EQ(clicks, 0) << "not interactable";
}

TEST_F(ControlsTest, ToggleTellsOnlyRealChanges) {
    auto& toggle = control.AddComponent<Engine::UI::Toggle>();
    auto& checkmark = AddImage("checkmark", control, 0, 0, 10, 10, {0, 0, 0, 1});
    toggle.Checkmark = &checkmark;
    std::vector<bool> told;
    const auto subscription = toggle.OnValueChanged.Add([&](bool on) { told.push_back(on); });
    // The toggle starts off, so this tells nothing. The first switch to true is told, the repeated
    // one is not, and the silent switch to false updates only the checkmark. The click then turns
    // it on again, which gives the second true.
    toggle.SetIsOn(false);
    toggle.SetIsOn(true);
    toggle.SetIsOn(true);
    EXPECT_TRUE(checkmark.Enabled());
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_FALSE(checkmark.Enabled());
    Click(Inside);
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_THAT(told, ElementsAre(true, true));
}

TEST_F(ControlsTest, SliderTellsOnlyRealChangesOfItsClampedValue) {
    auto& slider = control.AddComponent<Engine::UI::Slider>();
    slider.MaxValue = 10;
    slider.WholeNumbers = true;
    std::vector<float> told;
    const auto subscription = slider.OnValueChanged.Add([&](float value) { told.push_back(value); });
    // Rounds to 0, the value it already has, so nothing is told. Then 12 is clamped to 10 and
    // told, 10 again is no change, and the silent 3 changes only the value.
    slider.SetValue(0.4f);
    slider.SetValue(12);
    slider.SetValue(10);
    slider.SetValueWithoutNotify(3);
    EXPECT_THAT(told, ElementsAre(10.0f));
    EXPECT_EQ(slider.Value(), 3);
}

TEST_F(ControlsTest, SliderFollowsThePointerAcrossItsRectAndMovesItsFill) {
    auto& slider = control.AddComponent<Engine::UI::Slider>();
    auto& fill = Add("fill", control, 0, 0, 0, 0);
    // Stretched over the full height with no width of its own, so the slider sets the fill's width
    // through the anchors.
    fill.SetAnchorMax({0, 1});
    slider.FillRect = &fill;
    std::vector<float> told;
    const auto subscription = slider.OnValueChanged.Add([&](float value) { told.push_back(value); });
    // The control spans x from 50 to 150, so 75 gives 0.25, 140 gives 0.9 and 400 is clamped to 1.
    // The short move to 70 must change nothing, or 0.2 would be in the list.
    Press({75, 75});
    Drag({70, 75});
    Drag({140, 75});
    Drag({400, 75});
    Release({400, 75});
    EXPECT_THAT(told, ElementsAre(0.25f, 0.9f, 1.0f));
    // The fill's new anchors are checked through its laid-out rect, which at value 1 equals the
    // whole control.
    canvas.UpdateLayout();
    EXPECT_EQ(fill.WorldRect(), (Engine::Rect{50, 50, 100, 50}));
}

} // namespace
