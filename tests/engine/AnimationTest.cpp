/*
 * Plays clips on an object through the frame loop and checks where they leave it. The clips move x
 * from 0 to 10 in half a second and a frame lasts 1/60 s, so 3 frames move x by 1 and 30 frames
 * finish a clip. A clip is registered under a name, and playing, querying and sampling then go
 * through the state kept for that name.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Animation.h"
#include "engine/Loop.h"
#include "engine/Scene.h"

namespace {

using Engine::AnimatedProperty;
using Engine::AnimationClip;
using Engine::GameObject;

// x from 0 to 10 over half a second.
std::shared_ptr<const AnimationClip> Slide(std::string name, bool loop = false) {
    return std::make_shared<const AnimationClip>(
        AnimationClip{std::move(name), 0.5, loop, {{"", AnimatedProperty::PositionX, {{0, 0}, {0.5, 10}}}}});
}

class AnimationTest : public testing::Test {
protected:
    // Members are built in the order declared: the loop needs the scene, and the animation needs
    // the object it is added to.
    Engine::Scene scene;
    Engine::Loop loop{scene};
    GameObject& object = GameObject::Create("Button");
    Engine::Animation& animation = object.AddComponent<Engine::Animation>();

    float X() const { return object.LocalPosition[0]; }
};

TEST_F(AnimationTest, ClipThatDoesNotLoopStopsAtItsEndKeepingItsLastPose) {
    animation.AddClip(Slide("Press"), "Press");
    ASSERT_TRUE(animation.Play("Press"));
    loop.RunFrames(15);
    EXPECT_NEAR(X(), 5, 1e-4);
    EXPECT_TRUE(animation.IsPlaying("Press"));

    // The clip ends at frame 30, and this runs to frame 31. x stays at 10 although the state's
    // time is back at 0, so the rewind must not pose the object again.
    loop.RunFrames(16);
    EXPECT_FLOAT_EQ(X(), 10);
    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_EQ(animation.State("Press")->Time, 0);
}

TEST_F(AnimationTest, LoopingClipWraps) {
    animation.AddClip(Slide("Pulse", true), "Pulse");
    animation.Play("Pulse");
    // 36 frames are 0.6 s, which wraps to 0.1 s into the clip and gives x = 2.
    loop.RunFrames(36);
    EXPECT_NEAR(X(), 2, 1e-4);
    EXPECT_TRUE(animation.IsPlaying());
}

TEST_F(AnimationTest, PlayStopsTheOthersAndLetsAPlayingClipGoOn) {
    animation.AddClip(Slide("Press"), "Press");
    animation.AddClip(Slide("Release"), "Release");
    animation.Play("Press");
    loop.RunFrames(6);
    // Playing a clip that is already running must not restart it: 6 frames are 0.1 s of 0.5 s, so
    // the normalised time is still 0.2.
    animation.Play("Press");
    EXPECT_NEAR(animation.State("Press")->NormalizedTime(), 0.2, 1e-9);

    animation.Play("Release");
    EXPECT_FALSE(animation.IsPlaying("Press"));
    EXPECT_EQ(animation.State("Press")->Time, 0);
    EXPECT_TRUE(animation.IsPlaying("Release"));
    EXPECT_FALSE(animation.Play("Missing"));
}

TEST_F(AnimationTest, ClipsAreKeptByNameAndASecondClipReplacesTheFirst) {
    const auto first = Slide("A");
    const auto second = Slide("B");
    animation.AddClip(first, "Look");
    animation.AddClip(second, "Look");
    // A null clip creates no state. With the second Look replacing the first, one state is left.
    animation.AddClip(nullptr, "Empty");
    EXPECT_EQ(animation.GetClip("Look"), second);
    EXPECT_EQ(animation.GetClip("Empty"), nullptr);
    EXPECT_EQ(animation.States().size(), 1U);

    animation.Play("Look");
    // The copy refers to the same clip object but does not take over the playing state.
    const auto& copy = *GameObject::Clone(object).GetComponent<Engine::Animation>();
    EXPECT_EQ(copy.GetClip("Look"), second);
    EXPECT_FALSE(copy.IsPlaying());
}

TEST_F(AnimationTest, SamplingAClipAtItsEndPosesAtOnceWithoutPlaying) {
    animation.AddClip(Slide("Normal"), "Normal");
    Engine::Animation::ClipState& state = *animation.State("Normal");
    // Sample poses from enabled states, so the state is enabled just for the call. Disabling it
    // again keeps the frames run below from advancing it.
    state.SetNormalizedTime(1);
    state.Enabled = true;
    animation.Sample();
    state.Enabled = false;

    EXPECT_FLOAT_EQ(X(), 10);
    loop.RunFrames(5);
    EXPECT_FLOAT_EQ(X(), 10);
}

TEST(AnimationStartTest, DefaultClipPlaysOnStartOnlyWhenPlayingAutomatically) {
    for (const bool automatically : {true, false}) {
        Engine::Scene scene;
        Engine::Loop loop{scene};
        GameObject& object = GameObject::Create("Label");
        {
            // The clip and the flag are filled in before the batch's scope closes and the first
            // frame runs. 15 frames then give x = 5 when the clip starts by itself, and 0
            // otherwise.
            const Engine::Scene::Batch batch{scene};
            auto& animation = object.AddComponent<Engine::Animation>();
            animation.Clip = Slide("Off");
            animation.PlayAutomatically = automatically;
        }
        loop.RunFrames(15);
        EXPECT_NEAR(object.LocalPosition[0], automatically ? 5 : 0, 1e-4) << automatically;
    }
}

TEST_F(AnimationTest, InactiveObjectDoesNotAdvance) {
    animation.AddClip(Slide("Press"), "Press");
    animation.Play("Press");
    loop.RunFrames(6);
    object.SetActive(false);
    loop.RunFrames(30);
    // Time stands at the 0.1 s reached before the object was switched off, and the pose stays at x
    // = 2 through the 30 idle frames.
    EXPECT_NEAR(animation.State("Press")->NormalizedTime(), 0.2, 1e-9);
    EXPECT_NEAR(X(), 2, 1e-4);
}

} // namespace
