/*
 * Checks tweens and sequences by running a headless loop for a counted number of frames and
 * comparing positions and callback order. At 60 frames a second a duration turns into a frame
 * number, for example 0.25 seconds into frame 15. Running tweens live in the global Tweens
 * registry, which the loop advances, so the fixture clears it around each test. Callbacks write to
 * a journal, and the sequence tests add the frame number to it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Loop.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/Tween.h"
#include "engine/Tweens.h"
#include "engine/WorldTransform.h"

namespace {

using Engine::Ease;
using Engine::GameObject;
using Engine::Sequence;
using Engine::Tween;
using Engine::Tweens;
using Engine::Vector3;
using testing::ElementsAre;
using testing::FloatNear;
using testing::IsEmpty;
using testing::Pointwise;

// Frames of the headless loop: 60 a second.
constexpr int FramesPerSecond = 60;

// Gives each test a fresh scene and loop with one card. The scene is declared first because the
// loop refers to it and the card is created in it.
class TweenTest : public testing::Test {
protected:
    TweenTest() {
        Engine::Clock::Reset();
        Tweens::Reset();
    }
    // The body runs before the members are destroyed, so tweens whose callbacks write to the
    // journal are gone while it still exists.
    ~TweenTest() override { Tweens::Reset(); }

    Engine::Scene scene;
    Engine::Loop loop{scene};
    GameObject& card = GameObject::Create("Card");
    std::vector<std::string> journal;

    // The callback copies the text but keeps a pointer to the fixture, so it must not run after
    // the fixture is gone.
    std::function<void()> Note(std::string entry) {
        return [this, entry] { journal.push_back(entry); };
    }
};

TEST_F(TweenTest, MoveReachesItsEndAtItsDurationAndNotBefore) {
    Tween::LocalMove(card, {3, 6, 9}, 0.5).SetEase(Ease::Linear);
    // Half of the 30 frames gives half the way on a linear ease. Frame 29 is still short of the
    // end, and frame 30 sets the exact target, so the later comparison needs no tolerance.
    loop.RunFrames(15);
    EXPECT_THAT(card.LocalPosition, Pointwise(FloatNear(1e-4f), Vector3{1.5f, 3, 4.5f}));
    loop.RunFrames(14);
    EXPECT_LT(card.LocalPosition[0], 3);
    loop.RunFrames(1);
    EXPECT_EQ(card.LocalPosition, (Vector3{3, 6, 9}));
    EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(TweenTest, EachKindDrivesItsOwnField) {
    GameObject& board = GameObject::Create("Board");
    board.LocalPosition = {10, 0, 0};
    board.LocalScale = {2, 2, 2};
    card.SetParent(&board);
    card.LocalPosition = {1, 2, 3};
    float value = 0;
    // Move takes a world position. With the board at x 10 and scale 2 the local target is (14 -
    // 10) / 2 = 2, 4 / 2 = 2 and 6 / 2 = 3.
    Tween::Move(card, {14, 4, 6}, 0.1);
    Tween::LocalRotate(card, {0, 180, 0}, 0.1);
    Tween::Scale(card, {0.25f, 0.25f, 1}, 0.1);
    Tween::Value(card, -1, 3, 0.1, [&value](float v) { value = v; });
    loop.RunFrames(6);
    EXPECT_THAT(Engine::WorldPosition(card), Pointwise(FloatNear(1e-4f), Vector3{14, 4, 6}));
    EXPECT_THAT(card.LocalPosition, Pointwise(FloatNear(1e-4f), Vector3{2, 2, 3}));
    EXPECT_EQ(card.LocalRotation, (Vector3{0, 180, 0}));
    EXPECT_EQ(card.LocalScale, (Vector3{0.25f, 0.25f, 1}));
    EXPECT_EQ(value, 3);
}

TEST_F(TweenTest, SingleAxisMovesLeaveTheOtherAxesToOthers) {
    card.LocalPosition = {1, 1, 1};
    Tween::LocalMoveX(card, 0, 0.1);
    Tween::LocalMoveZ(card, -500, 0.1);
    // Writes y while two tweens drive x and z. A single-axis tween that wrote back the whole
    // vector could undo this.
    Tween::Value(card, 0, 1, 0.1, [this](float v) { card.LocalPosition[1] = 7 * v; });
    loop.RunFrames(6);
    EXPECT_EQ(card.LocalPosition, (Vector3{0, 7, -500}));
}

TEST_F(TweenTest, DelayPostponesTheStartAndTheStartValueIsReadThen) {
    Tween::LocalMoveX(card, 10, 0.5).SetDelay(0.5).SetEase(Ease::Linear).OnStart(Note("start"));
    loop.RunFrames(29);
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_EQ(card.LocalPosition[0], 0);
    // Moved by something else while the tween waits: the tween sets out from here.
    card.LocalPosition[0] = 4;
    // Frame 30 ends the delay: the tween starts with no progress and takes 4 as its start value.
    // Halfway to 10 is then 7, not 5.
    loop.RunFrames(1);
    EXPECT_THAT(journal, ElementsAre("start"));
    EXPECT_NEAR(card.LocalPosition[0], 4, 1e-4);
    loop.RunFrames(15);
    EXPECT_NEAR(card.LocalPosition[0], 7, 1e-4);
    loop.RunFrames(15);
    EXPECT_EQ(card.LocalPosition[0], 10);
}

TEST_F(TweenTest, ChainedTweensOnOneTransformHandOverInCreationOrder) {
    Tween::LocalMoveZ(card, -500, 0.25).SetEase(Ease::Linear);
    // Both tweens act in frame 15. The first must reach -500 before the second reads its start
    // value, which is why creation order counts. Six of the next 15 frames then give -500 + 500 *
    // 0.4 = -300.
    Tween::LocalMoveZ(card, 0, 0.25).SetDelay(0.25).SetEase(Ease::Linear);
    loop.RunFrames(FramesPerSecond / 4);
    EXPECT_EQ(card.LocalPosition[2], -500);
    loop.RunFrames(6);
    EXPECT_NEAR(card.LocalPosition[2], -300, 1e-3);
    loop.RunFrames(9);
    EXPECT_EQ(card.LocalPosition[2], 0);
}

TEST_F(TweenTest, EasesBendProgress) {
    // InOutQuad mirrors its halves: 2 * 0.25 * 0.25 = 0.125 at a quarter, and 1 - 0.125 = 0.875 at
    // three quarters.
    const struct {
        Ease Kind;
        float Progress;
        float Expected;
    } cases[] = {
        {Ease::Linear, 0, 0},          {Ease::Linear, 0.25f, 0.25f},
        {Ease::Linear, 1, 1},          {Ease::InQuad, 0.5f, 0.25f},
        {Ease::InQuad, 1, 1},          {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::OutQuad, 1, 1},         {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.5f, 0.5f}, {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InOutQuad, 1, 1},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(Engine::EaseValue(c.Kind, c.Progress), c.Expected)
            << static_cast<int>(c.Kind) << " at " << c.Progress;
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndCurveEasesMayReturn) {
    GameObject& other = GameObject::Create("Other");
    Tween::LocalMoveX(card, 4, 1);
    // The curve peaks at half time and returns to 0, so this tween ends where it started. The end
    // value comes from the curve, not from the target.
    Tween::LocalMoveX(other, 4, 1).SetEase(Engine::AnimationCurve{{0, 0}, {0.5, 1}, {1, 0}});
    loop.RunFrames(FramesPerSecond / 2);
    // OutQuad has covered 0.75 of the way at half time, and 4 * 0.75 = 3.
    EXPECT_NEAR(card.LocalPosition[0], 3, 1e-4);
    EXPECT_NEAR(other.LocalPosition[0], 4, 1e-4);
    loop.RunFrames(FramesPerSecond / 2);
    EXPECT_EQ(card.LocalPosition[0], 4);
    EXPECT_EQ(other.LocalPosition[0], 0);
}

TEST_F(TweenTest, StartAndCompleteFireOnceInOrder) {
    Tween::LocalMoveX(card, 1, 0.1).OnStart(Note("start")).OnComplete(Note("complete"));
    loop.RunFrames(1);
    EXPECT_THAT(journal, ElementsAre("start"));
    // Runs far past the 6 frames of the tween, so a callback that fired again would show up.
    loop.RunFrames(30);
    EXPECT_THAT(journal, ElementsAre("start", "complete"));
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndKillStopsSilently) {
    GameObject& other = GameObject::Create("Other");
    Tween completed = Tween::LocalMoveX(card, 5, 1).SetDelay(1).OnStart(Note("start")).OnComplete(Note("complete"));
    Tween killed = Tween::LocalMoveX(other, 5, 1).OnStart(Note("other start")).OnComplete(Note("other complete"));
    // The tween is still in its delay, so Complete has to fire the start callback before the
    // complete one. The second call finds it ended and adds nothing.
    completed.Complete();
    completed.Complete();
    // Kill leaves the object where it is and fires neither callback.
    killed.Kill();
    EXPECT_EQ(card.LocalPosition[0], 5);
    EXPECT_FALSE(completed.IsActive());
    EXPECT_FALSE(killed.IsActive());
    loop.RunFrames(FramesPerSecond * 3);
    EXPECT_THAT(journal, ElementsAre("start", "complete"));
    EXPECT_EQ(other.LocalPosition[0], 0);
}

TEST_F(TweenTest, DestroyedTargetEndsTheTweenWithoutCallbacks) {
    Tween running = Tween::LocalMoveX(card, 5, 0.5).OnStart(Note("start")).OnComplete(Note("complete"));
    loop.RunFrames(1);
    card.Destroy();
    GameObject& other = GameObject::Create("Other");
    Tween waiting = Tween::Value(other, 0, 1, 0.5, [this](float) { journal.push_back("value"); });
    waiting.SetDelay(0.5).OnComplete(Note("value complete"));
    // The target goes before the delay is over, so the value callback never runs, and the later
    // Complete cannot bring it back.
    other.Destroy();
    loop.RunFrames(FramesPerSecond);
    waiting.Complete();
    EXPECT_THAT(journal, ElementsAre("start"));
    EXPECT_FALSE(running.IsActive());
    EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(TweenTest, TweenOfAnObjectInsideADestroyedOneEndsAtOnceWithoutCallbacks) {
    GameObject& table = GameObject::Create("Table");
    card.SetParent(&table);
    Tween::LocalMoveX(card, 5, 0.5).OnComplete(Note("complete"));
    loop.RunFrames(1);
    // Read before the table is destroyed, because the card goes with it. A value above 0 proves
    // that the tween was really playing.
    const float reached = card.LocalPosition[0];
    table.Destroy();
    // The card lives to the end of the frame; its tween does not play in it.
    loop.RunFrames(FramesPerSecond);
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_EQ(Tweens::Count(), 0u);
    EXPECT_GT(reached, 0);
}

TEST_F(TweenTest, TimeScaleTwoHalvesTheTime) {
    Tweens::TimeScale = 2;
    Tween::LocalMoveX(card, 1, 1).OnComplete(Note("complete"));
    // One second of tween time at double speed takes 30 frames, so frame 29 must still be silent.
    loop.RunFrames(FramesPerSecond / 2 - 1);
    EXPECT_THAT(journal, IsEmpty());
    loop.RunFrames(1);
    EXPECT_THAT(journal, ElementsAre("complete"));
}

TEST_F(TweenTest, TimeScaleMultipliesTheClocksOwn) {
    Engine::Clock::SetTimeScale(0.5);
    Tweens::TimeScale = 3;
    Tween::LocalMoveX(card, 1, 1.5).OnComplete(Note("complete"));
    // The factors multiply to 0.5 * 3 = 1.5, so a tween of 1.5 seconds ends after 60 frames.
    loop.RunFrames(FramesPerSecond - 1);
    EXPECT_THAT(journal, IsEmpty());
    loop.RunFrames(1);
    EXPECT_THAT(journal, ElementsAre("complete"));
}

// Adds a frame counter to the fixture, so that journal entries show when a step starts and ends as
// well as in which order.
class SequenceTest : public TweenTest {
protected:
    // A linear move of its own object, noting its start and end frame in the journal.
    Tween Step(const std::string& name, double seconds) {
        GameObject& object = GameObject::Create(name);
        // The callbacks read the counter when they fire, not when the step is made.
        return Tween::LocalMoveX(object, 1, seconds)
            .SetEase(Ease::Linear)
            .OnStart([this, name] { journal.push_back(name + " starts " + std::to_string(frame)); })
            .OnComplete([this, name] { journal.push_back(name + " ends " + std::to_string(frame)); });
    }

    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) {
            // Counted up before the loop runs, so callbacks in the first frame report 1.
            ++frame;
            loop.RunFrames(1);
        }
    }

    int frame = 0;
};

TEST_F(SequenceTest, AppendPrependAndInsertLayOutTheTimeline) {
    Sequence sequence = Sequence::Create();
    sequence.Append(Step("b", 0.5));
    // Prepending moves b back to 0.25, so it ends at 0.75 and the interval lasts until 1.0.
    sequence.Prepend(Step("a", 0.25));
    sequence.AppendInterval(0.25);
    // The step's own delay counts within the sequence: d is placed at 1.0, starts at 1.25 in frame
    // 75 and ends at 1.75 in frame 105.
    sequence.Append(Step("d", 0.5).SetDelay(0.25));
    // Insert takes a time from the start of the sequence and may overlap other steps, so c runs
    // from frame 30 to 60 beside b.
    sequence.Insert(0.5, Step("c", 0.5));
    sequence.OnComplete(Note("sequence ends"));
    RunFrames(FramesPerSecond * 2);
    EXPECT_THAT(journal, ElementsAre("a starts 1", "a ends 15", "b starts 15", "c starts 30", "b ends 45", "c ends 60",
                                     "d starts 75", "d ends 105", "sequence ends"));
}

TEST_F(SequenceTest, PrependsBuildTheTimelineBackwards) {
    Sequence sequence = Sequence::Create();
    // Each Prepend goes in front of what is already there: lift pushes forth to 0.25, and back
    // follows at 0.5.
    sequence.Prepend(Step("forth", 0.25)).Prepend(Step("lift", 0.25)).Append(Step("back", 0.25));
    RunFrames(FramesPerSecond);
    EXPECT_THAT(journal, ElementsAre("lift starts 1", "lift ends 15", "forth starts 15", "forth ends 30",
                                     "back starts 30", "back ends 45"));
}

TEST_F(SequenceTest, CompleteJumpsToTheEndFiringEachCallbackOnce) {
    Sequence sequence = Sequence::Create();
    sequence.Append(Step("a", 0.5)).Append(Step("b", 0.5)).Append(Step("c", 0.5));
    sequence.OnComplete(Note("sequence ends"));
    RunFrames(FramesPerSecond / 2 + 1);
    // In frame 31 a has ended and b is running. Complete ends b, then starts and ends c, so these
    // entries carry the same frame number.
    sequence.Complete();
    RunFrames(FramesPerSecond * 2);
    sequence.Complete();
    EXPECT_THAT(journal, ElementsAre("a starts 1", "a ends 30", "b starts 30", "b ends 31", "c starts 31", "c ends 31",
                                     "sequence ends"));
    EXPECT_EQ(scene.Find("c")->LocalPosition[0], 1);
}

TEST_F(SequenceTest, PlacedTweenNoLongerPlaysOnItsOwn) {
    Sequence sequence = Sequence::Create();
    sequence.AppendInterval(1).Append(Step("late", 0.5));
    // Left to itself the step would start in frame 1; inside the sequence it waits for the
    // interval and starts in frame 60.
    RunFrames(FramesPerSecond - 1);
    EXPECT_THAT(journal, IsEmpty());
    RunFrames(1);
    EXPECT_THAT(journal, ElementsAre("late starts 60"));
}

TEST_F(SequenceTest, DestroyedChildDropsOutAndTheRestPlays) {
    Sequence sequence = Sequence::Create();
    sequence.Append(Step("a", 0.25)).Append(Step("b", 0.25));
    sequence.OnComplete(Note("sequence ends"));
    // The slot of the destroyed step stays in the timeline, so b still starts at 0.25 seconds, in
    // frame 15, and the sequence still completes.
    scene.Find("a")->Destroy();
    RunFrames(FramesPerSecond);
    EXPECT_THAT(journal, ElementsAre("b starts 15", "b ends 30", "sequence ends"));
}

TEST_F(SequenceTest, SequenceOfADestroyedOwnerEndsAtOnceWithoutCallbacks) {
    GameObject& board = GameObject::Create("Board");
    Sequence sequence = Sequence::Create(board);
    sequence.Append(Step("a", 0.25)).AppendInterval(0.5);
    sequence.OnComplete(Note("sequence ends"));
    // Frame 30 lies inside the interval, after a has ended but before the sequence would end at
    // 0.75 seconds.
    RunFrames(FramesPerSecond / 2);
    board.Destroy();
    // The owner lives to the end of the frame; its sequence does not play in it.
    sequence.Complete();
    RunFrames(FramesPerSecond);
    // No entry for the end of the sequence: once the owner is destroyed, neither Complete nor
    // further frames fire its callback.
    EXPECT_THAT(journal, ElementsAre("a starts 1", "a ends 15"));
    EXPECT_FALSE(sequence.IsActive());
}

} // namespace
