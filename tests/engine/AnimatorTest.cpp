/*
 * Drives an animator's state machine frame by frame and checks which state it is in, how far that
 * state has played, and how it poses the object. Most tests share a four-state open and close
 * controller whose behaviours write enter and exit events to a journal, so the order of callbacks
 * can be compared as text. Triggers and integer parameters are stored when set and acted on at the
 * animator's next tick, while Play switches at once. A frame lasts 1/60 s.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/Scene.h"

namespace {

using Engine::AnimatedProperty;
using Engine::AnimationClip;
using Engine::Animator;
using Engine::AnimatorController;
using Engine::AnimatorState;
using Engine::AnimatorStateInfo;
using Engine::AnimatorTransition;
using Engine::GameObject;
using testing::ElementsAre;
using testing::IsEmpty;

// Writes state changes to a journal it does not own, so the vector must outlive the callbacks.
// Clone copies the pointer too, which means a cloned animator writes to the same journal until its
// behaviours are pointed elsewhere.
class JournalBehaviour : public Engine::AnimatorBehaviour {
public:
    explicit JournalBehaviour(std::vector<std::string>& journal) : journal(&journal) {}

    void OnStateEnter(Animator&, const AnimatorStateInfo& state) override { journal->push_back("enter " + state.Name); }
    void OnStateExit(Animator&, const AnimatorStateInfo& state) override { journal->push_back("exit " + state.Name); }
    std::unique_ptr<AnimatorBehaviour> Clone() const override { return std::make_unique<JournalBehaviour>(*this); }

    std::vector<std::string>* journal;
};

// Sets the trigger during Update in each frame. Target has to be assigned before the first frame
// runs, since Update dereferences it without a check.
class TriggerInUpdate : public Engine::Component {
public:
    Animator* Target = nullptr;

protected:
    void Update() override { Target->SetTrigger("Open"); }
};

std::shared_ptr<const AnimationClip> Clip(double length, bool loop, Engine::AnimationCurve x = {}) {
    return std::make_shared<const AnimationClip>(
        AnimationClip{"", length, loop, {{"", AnimatedProperty::PositionX, std::move(x)}}});
}

AnimatorState State(std::string name, std::shared_ptr<const AnimationClip> clip,
                    std::vector<AnimatorTransition> transitions, std::vector<std::string>* journal = nullptr) {
    AnimatorState state{std::move(name), std::move(clip), std::move(transitions), {}};
    // The behaviour is appended afterwards because a unique_ptr cannot be copied out of a braced
    // initialiser list.
    if (journal)
        state.Behaviours.push_back(std::make_unique<JournalBehaviour>(*journal));
    return state;
}

// Off --Open--> Opening (0.5 s, x 0 to 10) --end--> Idle (1 s loop) --Close--> Closing (0.5 s) --end--> Off.
AnimatorController OpenClose(std::vector<std::string>* journal = nullptr) {
    AnimatorController controller;
    // A transition lists its destination, trigger, integer condition and exit time. This one waits
    // for the Close trigger; those with an empty trigger and 1.0 leave when the clip has played
    // once. Idle comes first although Off is the default, so a test can tell the named default
    // from the fallback to the first state.
    controller.States.push_back(State("Idle", Clip(1, true, {{0, 10}}), {{"Closing", "Close", {}, {}}}, journal));
    controller.States.push_back(State("Off", Clip(0.5, false, {{0, 0}}), {{"Opening", "Open", {}, {}}}, journal));
    controller.States.push_back(
        State("Opening", Clip(0.5, false, {{0, 0}, {0.5, 10}}), {{"Idle", "", {}, 1.0}}, journal));
    controller.States.push_back(
        State("Closing", Clip(0.5, false, {{0, 10}, {0.5, 0}}), {{"Off", "", {}, 1.0}}, journal));
    controller.DefaultState = "Off";
    return controller;
}

class AnimatorTest : public testing::Test {
protected:
    Engine::Scene scene;
    Engine::Loop loop{scene};
    // Declared before the animator, whose behaviours receive its address.
    std::vector<std::string> journal;
    GameObject& object = GameObject::Create("Screen");
    Animator& animator = object.AddComponent<Animator>(OpenClose(&journal));

    std::string StateName() const { return animator.CurrentStateInfo().Name; }
};

TEST_F(AnimatorTest, StandsInTheDefaultStateWhenEnabledAndEntersItAtTheFirstTick) {
    const AnimatorStateInfo info = animator.CurrentStateInfo();
    EXPECT_EQ(info.Name, "Off");
    EXPECT_EQ(info.ShortNameHash, Animator::StringToHash("Off"));
    EXPECT_EQ(info.NormalizedTime, 0);
    EXPECT_THAT(journal, IsEmpty());
    // The default state is reported before any frame has run, but its enter callback waits for the
    // first tick.
    loop.RunFrames(1);
    EXPECT_THAT(journal, ElementsAre("enter Off"));

    // With an empty default name the first state in the list is used, here Idle.
    AnimatorController noDefault = OpenClose();
    noDefault.DefaultState.clear();
    EXPECT_EQ(GameObject::Create("Other").AddComponent<Animator>(std::move(noDefault)).CurrentStateInfo().Name, "Idle");
}

TEST_F(AnimatorTest, TriggerSwitchesAtTheNextTickNotAtOnce) {
    animator.SetTrigger("Open");
    EXPECT_EQ(StateName(), "Off");

    // A single tick enters Off, takes the trigger and enters Opening. The new state does not
    // advance in the tick that switches to it, so its time is still 0.
    loop.RunFrames(1);

    EXPECT_EQ(StateName(), "Opening");
    EXPECT_EQ(animator.CurrentStateInfo().NormalizedTime, 0);
    EXPECT_THAT(journal, ElementsAre("enter Off", "exit Off", "enter Opening"));
}

TEST_F(AnimatorTest, TriggerSetInAnUpdateSwitchesInThatFramesTick) {
    // The opener is created after the animator's object, yet its trigger counts in the same frame:
    // animators tick after the Update calls.
    GameObject::Create("Opener").AddComponent<TriggerInUpdate>().Target = &animator;
    loop.RunFrames(1);
    EXPECT_EQ(StateName(), "Opening");
}

TEST_F(AnimatorTest, ExitTimeTransitionFollowsTheEndOfTheClip) {
    animator.SetTrigger("Open");
    loop.RunFrames(1);
    // The first frame only switched to Opening. 29 more frames are 29/60 s of a 0.5 s clip, or
    // 29/30 of it; the 30th reaches the exit time of 1.
    loop.RunFrames(29);
    EXPECT_EQ(StateName(), "Opening");
    EXPECT_NEAR(animator.CurrentStateInfo().NormalizedTime, 29.0 / 30, 1e-9);
    loop.RunFrames(1);
    EXPECT_EQ(StateName(), "Idle") << "a 0.5 s clip ends after 30 frames";
}

TEST_F(AnimatorTest, TriggerWaitsUntilAStateTakesItAndResetClearsIt) {
    animator.SetTrigger("Open");
    loop.RunFrames(1);
    // Opening has no transition on Close, so the trigger stays set. Frame 30 moves to Idle by exit
    // time, and the frame after it uses the stored trigger.
    animator.SetTrigger("Close");
    loop.RunFrames(30);
    EXPECT_EQ(StateName(), "Idle");
    loop.RunFrames(1);
    EXPECT_EQ(StateName(), "Closing") << "set while opening, taken once idle";

    loop.RunFrames(30);
    ASSERT_EQ(StateName(), "Off");
    animator.SetTrigger("Open");
    // Set and reset happen with no tick in between, so Off never sees the trigger.
    animator.ResetTrigger("Open");
    loop.RunFrames(5);
    EXPECT_EQ(StateName(), "Off");
}

TEST_F(AnimatorTest, ClipPosesTheObjectAsTheStatePlays) {
    animator.SetTrigger("Open");
    loop.RunFrames(1);
    EXPECT_FLOAT_EQ(object.LocalPosition[0], 0);
    loop.RunFrames(15);
    EXPECT_NEAR(object.LocalPosition[0], 5, 1e-4);
    // The first 15 of these frames finish Opening at x = 10. Idle plays for the rest, and its
    // single key holds x there.
    loop.RunFrames(30);
    EXPECT_FLOAT_EQ(object.LocalPosition[0], 10);
}

TEST(AnimatorTimeTest, NormalizedTimeGoesPastOneUnlessTheClipLoops) {
    const struct {
        bool Loop;
        int Frames;
        double NormalizedTime;
    } cases[] = {{false, 30, 0.5}, {false, 90, 1.5}, {true, 30, 0.5}, {true, 90, 0.5}, {true, 135, 0.25}};
    for (const auto& c : cases) {
        Engine::Scene scene;
        Engine::Loop loop{scene};
        AnimatorController controller;
        controller.States.push_back(State("Play", Clip(1, c.Loop), {}));
        Animator& animator = GameObject::Create("Object").AddComponent<Animator>(std::move(controller));
        // The default state advances from the first frame on, unlike a state entered by a
        // transition. 90 frames are 1.5 s of a 1 s clip: 1.5 without looping, 0.5 with it. 135
        // frames wrap from 2.25 to 0.25.
        loop.RunFrames(c.Frames);
        const AnimatorStateInfo info = animator.CurrentStateInfo();
        EXPECT_NEAR(info.NormalizedTime, c.NormalizedTime, 1e-9) << c.Frames << " frames, loop " << c.Loop;
        EXPECT_EQ(info.Loop, c.Loop);
        EXPECT_EQ(info.Length, 1);
    }
}

TEST(AnimatorParameterTest, IntegerConditionSwitchesAtTheNextTick) {
    Engine::Scene scene;
    Engine::Loop loop{scene};
    AnimatorController controller;
    controller.States.push_back(
        State("Off", nullptr, {{"Pulse", "", AnimatorTransition::IntegerEquals{"param", 1}, {}}}));
    controller.States.push_back(State("Pulse", Clip(1, true), {}));
    Animator& animator = GameObject::Create("Glow").AddComponent<Animator>(std::move(controller));
    loop.RunFrames(3);
    EXPECT_EQ(animator.CurrentStateInfo().Name, "Off");
    EXPECT_EQ(animator.CurrentStateInfo().NormalizedTime, 1) << "a state without a clip stands at its end";

    // The parameter is set by hash and read back by name, so both must lead to the same value. The
    // state changes with the next frame, not here.
    animator.SetInteger(Animator::StringToHash("param"), 1);
    EXPECT_EQ(animator.GetInteger("param"), 1);
    EXPECT_EQ(animator.CurrentStateInfo().Name, "Off");
    loop.RunFrames(1);
    EXPECT_EQ(animator.CurrentStateInfo().Name, "Pulse");
}

TEST_F(AnimatorTest, PlaySwitchesAtOnceAndRefusesAnUnknownState) {
    // This frame enters Off, so that Play has an entered state to leave and the journal shows its
    // exit.
    loop.RunFrames(1);
    animator.Play("Closing", 0.5);
    EXPECT_EQ(StateName(), "Closing");
    EXPECT_DOUBLE_EQ(animator.CurrentStateInfo().NormalizedTime, 0.5);
    EXPECT_THAT(journal, ElementsAre("enter Off", "exit Off", "enter Closing"));

    Engine::LogCapture log;
    // An unknown name is logged and leaves the current state as it was.
    animator.Play("Missing");
    EXPECT_EQ(StateName(), "Closing");
    EXPECT_TRUE(log.Contains("no state 'Missing'"));
}

TEST_F(AnimatorTest, AdvanceStepsBySpeedScaledTime) {
    animator.Play("Opening");
    animator.Speed = 0.5;
    // 15 frames are 0.25 s, halved by the speed to 0.125 s, which is 0.25 of the 0.5 s clip.
    loop.RunFrames(15);
    EXPECT_NEAR(animator.CurrentStateInfo().NormalizedTime, 0.25, 1e-9);

    // Finishing an animation by hand: length x (1 - normalised time), undone by the speed.
    const AnimatorStateInfo info = animator.CurrentStateInfo();
    // Here that is 0.5 x 0.75 / 0.5 = 0.75 s. Advance scales it by the speed to 0.375 s, just what
    // is left of the clip, so the exit transition to Idle fires.
    animator.Advance(info.Length * (1 - info.NormalizedTime) / animator.Speed);
    EXPECT_EQ(StateName(), "Idle");
    EXPECT_FLOAT_EQ(object.LocalPosition[0], 10);
}

TEST_F(AnimatorTest, InactiveAnimatorStandsStillAndGoesOnWhereItStood) {
    animator.Play("Opening");
    loop.RunFrames(6);
    object.SetActive(false);
    // Advancing by hand must have no effect while the object is inactive; 10 s would otherwise run
    // far past the end of Opening.
    animator.Advance(10);
    loop.RunFrames(30);
    EXPECT_EQ(StateName(), "Opening");
    EXPECT_NEAR(animator.CurrentStateInfo().NormalizedTime, 0.2, 1e-9);
    EXPECT_NEAR(object.LocalPosition[0], 2, 1e-4);

    object.SetActive(true);
    // Time continues from 0.2 rather than starting over: 6 more frames add 0.1 s of 0.5 s, giving
    // 0.4.
    loop.RunFrames(6);
    EXPECT_NEAR(animator.CurrentStateInfo().NormalizedTime, 0.4, 1e-9);
    EXPECT_THAT(journal, ElementsAre("enter Opening")) << "the default state was left before its first tick";
}

TEST_F(AnimatorTest, AnimatorOnADestroyedObjectDoesNothing) {
    animator.SetTrigger("Open");
    object.Destroy();
    const Engine::ObjectHandle<Animator> handle{animator};
    // The pending trigger must not be acted on in the frame after Destroy. Not even the default
    // state is entered, so the journal stays empty.
    loop.RunFrames(1);
    EXPECT_FALSE(handle.Alive());
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(AnimatorTest, CloneStartsAtTheDefaultStateWithBehavioursOfItsOwn) {
    animator.SetTrigger("Open");
    loop.RunFrames(1);
    std::vector<std::string> copyJournal;
    Animator& copy = *GameObject::Clone(object).GetComponent<Animator>();
    const auto behaviours = copy.GetBehaviours<JournalBehaviour>();
    // Four states with one behaviour each. The cloned behaviours still point at the fixture's
    // journal, so they are redirected before the next frame runs.
    ASSERT_EQ(behaviours.size(), 4U);
    for (JournalBehaviour* behaviour : behaviours)
        behaviour->journal = &copyJournal;
    EXPECT_NE(behaviours[0], animator.GetBehaviours<JournalBehaviour>()[0]);

    EXPECT_EQ(copy.CurrentStateInfo().Name, "Off");
    EXPECT_EQ(StateName(), "Opening");
    // The copy did not inherit the original's progress: it enters Off first and needs its own
    // trigger to open.
    copy.SetTrigger("Open");
    loop.RunFrames(1);
    EXPECT_THAT(copyJournal, ElementsAre("enter Off", "exit Off", "enter Opening"));
}

TEST(AnimatorSetupTest, UnknownDefaultOrDestinationIsLogged) {
    Engine::Scene scene;
    Engine::LogCapture log;
    AnimatorController controller;
    controller.States.push_back(State("Only", nullptr, {{"Nowhere", "", {}, {}}}));
    controller.DefaultState = "Missing";
    // Both problems are reported while the animator is being added, before any frame. The unknown
    // default falls back to the first state.
    Animator& animator = GameObject::Create("Object").AddComponent<Animator>(std::move(controller));
    EXPECT_TRUE(log.Contains("default state 'Missing'"));
    EXPECT_TRUE(log.Contains("unknown state 'Nowhere'"));
    EXPECT_EQ(animator.CurrentStateInfo().Name, "Only");
    EXPECT_THAT(animator.GetBehaviours<JournalBehaviour>(), IsEmpty());
}

} // namespace
