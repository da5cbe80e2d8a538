/*
 * Drives buttons and toggles with simulated pointer input and checks the events they raise and the
 * clips their looks play. ControlsTest supplies one 100 by 100 control with an image, and a test
 * adds the component it needs; ButtonAnimationTest builds on that with a button, an animation and
 * four clips. The clips end at different x positions, so a test learns which look was applied from
 * the playing clip's name or from X(). Waits are counted in frames of 1/60 s, chosen to fall just
 * before and just after the moment a clip is due.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "UiScene.h"
#include "engine/Animation.h"
#include "engine/ui/Image.h"
#include "ui/ButtonAnimation.h"
#include "ui/ToggleAnimation.h"
#include "ui/VelmoraButton.h"
#include "ui/VelmoraToggle.h"

namespace Velmora {
namespace {

using testing::ElementsAre;

constexpr Engine::Vector2 Inside{50, 50};
constexpr Engine::Vector2 Outside{250, 350};

// A clip that moves the object along x to value over length seconds.
std::shared_ptr<const Engine::AnimationClip> Clip(std::string name, double length, float value) {
    auto clip = std::make_shared<Engine::AnimationClip>();
    clip->Name = std::move(name);
    clip->Length = length;
    // Two keys, each a time and a value: a clip of 0.1 s and value 10 starts at x 0 and ends at x
    // 10.
    clip->Curves.push_back({"", Engine::AnimatedProperty::PositionX, {{0, 0}, {length, value}}});
    return clip;
}

struct ControlsTest : testing::Test, UiScene {
    // The lambda runs while the fixture is being constructed; the UiScene base is complete by
    // then, so Add and Root can be used here.
    Engine::GameObject& control = [this]() -> Engine::GameObject& {
        Engine::GameObject& object = Add("control", Root(), 0, 0, 100, 100).Object();
        object.AddComponent<Engine::UI::Image>();
        return object;
    }();
    std::vector<std::string> events;

    // PositionX curves write this coordinate, so its value tells which clip's pose was applied
    // last.
    float X() const { return control.LocalPosition[0]; }
};

TEST_F(ControlsTest, ButtonReportsPressSlideOffSlideBackAndReleaseWithTheFlagSeenByTheRelease) {
    auto& button = control.AddComponent<VelmoraButton>();
    std::vector<Engine::Subscription> subscriptions;
    subscriptions.push_back(button.onPointerDown.Add([&] { events.push_back("down"); }));
    // The flag is read inside the callback because it must still be set while the release is
    // reported; after the release it is false again.
    subscriptions.push_back(button.onPointerUp.Add(
        [&] { events.push_back(button.FingerMovedOutWhilePressed() ? "up after slide off" : "up"); }));
    subscriptions.push_back(
        button.onFingerMoveOutWhilePressed.Add([&](bool out) { events.push_back(out ? "off" : "back"); }));
    loop.RunFrames(1);

    Press(Inside);
    Drag(Outside);
    // A second move that stays outside adds no event: "off" marks the crossing of the edge, not
    // each drag beyond it.
    Drag({Outside.X + 1, Outside.Y});
    Drag(Inside);
    Drag(Outside);
    Release(Outside);
    EXPECT_THAT(events, ElementsAre("down", "off", "back", "off", "up after slide off"));
    EXPECT_FALSE(button.FingerMovedOutWhilePressed());

    events.clear();
    Press(Inside);
    Release(Inside);
    EXPECT_THAT(events, ElementsAre("down", "up")) << "a release over the button is no slide off";
}

TEST_F(ControlsTest, ButtonAndToggleReportTurningInteractableOnceAndEveryDisabledState) {
    auto& button = control.AddComponent<VelmoraButton>();
    std::vector<bool> buttonReports;
    const auto buttonSubscription = button.onSetInteractable.Add([&](bool value) { buttonReports.push_back(value); });
    Engine::GameObject& other = Add("toggle", Root(), 200, 0, 50, 50).Object();
    other.AddComponent<Engine::UI::Image>();
    auto& toggle = other.AddComponent<VelmoraToggle>();
    std::vector<bool> toggleReports;
    const auto toggleSubscription = toggle.onSetInteractable.Add([&](bool value) { toggleReports.push_back(value); });
    for (auto* selectable : std::initializer_list<Engine::UI::Selectable*>{&button, &toggle}) {
        selectable->SetInteractable(false);
        selectable->SetInteractable(true);
        // Selecting an interactable control changes its state but must not report true a second
        // time.
        selectable->Select();
        selectable->SetInteractable(false);
    }
    // The toggle's selection deselects the button, which shows its disabled state again.
    EXPECT_THAT(buttonReports, ElementsAre(false, true, false, false));
    EXPECT_THAT(toggleReports, ElementsAre(false, true, false));
}

struct ButtonAnimationTest : ControlsTest {
    VelmoraButton* button = nullptr;
    Engine::Animation* animation = nullptr;

    ButtonAnimationTest() {
        {
            // The clips are set before the looks wake up, as a template sets them.
            Engine::Scene::Batch batch(scene);
            // One batch spans all the additions, so the animation settings and clips below are in
            // place when the components wake.
            button = &control.AddComponent<VelmoraButton>();
            animation = &control.AddComponent<Engine::Animation>();
            // With automatic play off, a clip that plays or a pose that is applied comes from the
            // looks component.
            animation->PlayAutomatically = false;
            auto& looks = control.AddComponent<ButtonAnimation>();
            looks.activeStateAnimation = Clip("pressed", 0.1, 10);
            looks.normalStateAnimation = Clip("released", 0.1, 20);
            looks.enabledAnimation = Clip("enabled", 0.1, 30);
            looks.disabledAnimation = Clip("disabled", 0.1, 40);
        }
        loop.RunFrames(1);
    }
    bool Playing(const char* name) const { return animation->IsPlaying(name); }
};

TEST_F(ButtonAnimationTest, StartsInTheReleasedEnabledPoseAndPlaysPressAndRelease) {
    // The released pose puts x at 20 and the enabled pose then overwrites it with 30, so this
    // value also proves the order of the two.
    EXPECT_FLOAT_EQ(X(), 30) << "released at its end, then enabled at its end";
    Press(Inside);
    EXPECT_TRUE(Playing("pressed"));
    Release(Inside);
    EXPECT_TRUE(Playing("released"));
}

TEST_F(ButtonAnimationTest, SlidingOffShowsTheReleasedLookAndTheReleaseDoesNotReplayIt) {
    Press(Inside);
    Drag(Outside);
    EXPECT_TRUE(Playing("released"));
    // Three frames are 0.05 s, half of the 0.1 s clip, so the clip is still running and a restart
    // would set its time back.
    loop.RunFrames(3);
    const double time = animation->State("released")->Time;
    Release(Outside);
    EXPECT_DOUBLE_EQ(animation->State("released")->Time, time) << "not restarted";
    Press(Inside);
    Drag(Outside);
    Drag(Inside);
    EXPECT_TRUE(Playing("pressed")) << "back over it";
}

TEST_F(ButtonAnimationTest, TurningInteractableShowsTheLookAfterThePressClipsLength) {
    button->SetInteractable(false);
    // Five frames are 0.083 s, short of the press clip's 0.1 s; two more make 0.117 s and pass it.
    loop.RunFrames(5);
    EXPECT_FALSE(Playing("disabled"));
    loop.RunFrames(2);
    EXPECT_TRUE(Playing("disabled"));
    Press(Inside);
    EXPECT_FALSE(Playing("pressed")) << "a disabled button plays no press";
}

TEST_F(ControlsTest, ToggleAnimationFollowsTheValueAndWaitsTheValuesClipBeforeTheInteractableLook) {
    VelmoraToggle* toggle = nullptr;
    Engine::Animation* animation = nullptr;
    {
        Engine::Scene::Batch batch(scene);
        toggle = &control.AddComponent<VelmoraToggle>();
        // The value is set inside the batch, before the looks wake, so the first pose is the on
        // pose and no change is announced.
        toggle->SetIsOnWithoutNotify(true);
        animation = &control.AddComponent<Engine::Animation>();
        animation->PlayAutomatically = false;
        auto& looks = control.AddComponent<ToggleAnimation>();
        looks.activeStateAnimation = Clip("on", 0.1, 10);
        looks.normalStateAnimation = Clip("off", 0.1, 20);
        looks.enabledAnimation = Clip("enabled", 0.05, 1);
        looks.disabledAnimation = Clip("disabled", 0.05, 2);
    }
    loop.RunFrames(1);
    EXPECT_FLOAT_EQ(X(), 1) << "the on pose, then the enabled one";

    toggle->SetIsOn(false);
    EXPECT_TRUE(animation->IsPlaying("off"));
    // The change comes while the off clip has just started, so the disabled look has to wait for
    // that clip as well as for its own delay.
    toggle->SetInteractable(false);
    loop.RunFrames(10); // of 0.2 s: the off clip's 0.1 s and 0.1 s more
    EXPECT_FALSE(animation->IsPlaying("disabled"));
    // Ten frames are 0.167 s and thirteen are 0.217 s, which puts the 0.2 s wait between the two
    // checks.
    loop.RunFrames(3);
    EXPECT_TRUE(animation->IsPlaying("disabled"));
}

} // namespace
} // namespace Velmora
