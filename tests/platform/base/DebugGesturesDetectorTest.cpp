/*
 * Drives the detector with simulated mouse strokes and compares the symbol names it raises with
 * those expected. A stroke is split into frames: each frame queues one mouse action, which the
 * loop's input callback feeds before the detector's event is collected in a list. The direction
 * lookup is tested apart from this, as a plain function of two points.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Loop.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "platform/base/DebugGesturesDetector.h"

namespace Velmora {
namespace {

using Engine::Input;
using Engine::Vector2;
using testing::ElementsAre;
using testing::IsEmpty;

// Y grows upwards and a sector spans 45 degrees, 22.5 to each side of its direction. So (10, -4),
// at about -21.8 degrees, is still Right, while (10, -5), at about -26.6, is DownRight. No
// movement gives Left.
TEST(DebugGesturesDetectorTest, MovementsFallIntoTheSectorsCentredOnTheirDirections) {
    const struct {
        Vector2 Movement;
        GestureDirection Expected;
    } cases[] = {
        {{10, 0}, GestureDirection::Right},      {{10, 4}, GestureDirection::Right},
        {{10, -4}, GestureDirection::Right},     {{10, 10}, GestureDirection::UpRight},
        {{0, 10}, GestureDirection::Up},         {{-10, 10}, GestureDirection::UpLeft},
        {{-10, 0}, GestureDirection::Left},      {{-10, -10}, GestureDirection::DownLeft},
        {{0, -10}, GestureDirection::Down},      {{10, -10}, GestureDirection::DownRight},
        {{10, -5}, GestureDirection::DownRight}, {{0, 0}, GestureDirection::Left},
    };
    // An anchor away from the origin makes the test fail if the direction is taken from the
    // pointer alone.
    const Vector2 anchor{100, 100};
    for (const auto& c : cases) {
        const Vector2 pointer{anchor.X + c.Movement.X, anchor.Y + c.Movement.Y};
        EXPECT_EQ(DebugGesturesDetector::DirectionOf(anchor, pointer), c.Expected)
            << c.Movement.X << ", " << c.Movement.Y;
    }
}

// A 500 x 500 screen: strokes must move 100 pixels at a time to count.
struct DebugGesturesDetectorStrokeTest : testing::Test {
    DebugGesturesDetectorStrokeTest() {
        Input::Reset();
        Engine::Screen::SetSize(500, 500, 160);
        // Clearing the queued action after its use keeps a later frame from repeating it.
        loop.OnInput = [this] {
            Input::BeginFrame();
            if (next) {
                next();
                next = nullptr;
            }
        };
        detector.AddGestureSymbol("L", {GestureDirection::Down, GestureDirection::Right});
        detector.SetDetectGestures(true);
        subscription = detector.GestureSymbolDetected.Add([this](const std::string& name) { seen.push_back(name); });
        loop.RunFrames(1);
    }
    void Frame(std::function<void()> feed) {
        next = std::move(feed);
        loop.RunFrames(1);
    }
    // Takes one frame more than there are points, since the release repeats the last one. The list
    // must not be empty, because front() and back() are read unchecked.
    void Stroke(const std::vector<Vector2>& points) {
        Frame([p = points.front()] { Input::PressMouse(p); });
        for (size_t i = 1; i < points.size(); ++i)
            Frame([p = points[i]] { Input::MoveMouse(p); });
        Frame([p = points.back()] { Input::ReleaseMouse(p); });
    }

    // Declaration order matters: the loop takes the scene, and the detector's object is created
    // after both. The subscription comes last, so it is destroyed before the list its handler
    // writes to.
    Engine::Scene scene;
    Engine::Loop loop{scene};
    DebugGesturesDetector& detector = Engine::GameObject::Create("Gestures").AddComponent<DebugGesturesDetector>();
    std::function<void()> next;
    std::vector<std::string> seen;
    Engine::Subscription subscription;
};

TEST_F(DebugGesturesDetectorStrokeTest, StrokeMatchingASymbolRaisesItsNameOnRelease) {
    // Two steps down and two to the right still match the two-direction symbol, so repeats of a
    // direction count once.
    Stroke({{100, 400}, {100, 250}, {100, 120}, {250, 120}, {400, 120}});
    EXPECT_THAT(seen, ElementsAre("L"));
    // The record is cleared with each release.
    Stroke({{100, 400}, {100, 250}, {250, 250}});
    EXPECT_THAT(seen, ElementsAre("L", "L"));
}

TEST_F(DebugGesturesDetectorStrokeTest, ShortMovesAndOtherStrokesRaiseNothing) {
    // Under the threshold the anchor only drifts after the pointer.
    Stroke({{100, 400}, {100, 350}, {150, 350}});
    // Right and then down has the right directions in the wrong order.
    Stroke({{100, 100}, {300, 100}, {300, 300}});
    detector.SetDetectGestures(false);
    Stroke({{100, 400}, {100, 250}, {250, 250}});
    EXPECT_THAT(seen, IsEmpty());
}

TEST_F(DebugGesturesDetectorStrokeTest, ThresholdFollowsItsBase) {
    // Both steps below are 30 pixels long, too short for the 100 pixels that apply without this
    // call.
    detector.SetBaseGestureThreshold(20);
    // 25 pixels a step now count.
    Stroke({{100, 400}, {100, 370}, {130, 370}});
    EXPECT_THAT(seen, ElementsAre("L"));
}

} // namespace
} // namespace Velmora
