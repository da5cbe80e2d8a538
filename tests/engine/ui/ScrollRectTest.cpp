/*
 * Checks that a masked viewport clips its content, that dragging scrolls the content between its
 * two ends, and that scrolling works together with a button inside the list. The fixture builds
 * the viewport, the content and the ScrollRect, and DragBy plays a whole drag followed by a frame.
 * Results are read from the content's anchored position, from rendered pixels or from a click
 * count.
 */
#include <gtest/gtest.h>

#include "CanvasScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"

namespace {

using Engine::Color32;
using Engine::Vector2;

// A 100 x 100 viewport at (50, 50) over 300 units of content, its top at the viewport's top: a red upper third,
// a green middle third and a blue lower third. Only the red third shows at first.
struct ScrollRectTest : testing::Test, CanvasScene {
    // The order of these three members matters: AddContent uses viewport, and AddScroll uses both
    // viewport and content.
    Engine::UI::Image& viewport = AddImage("viewport", Root(), 50, 50, 100, 100, {0, 0, 0, 1});
    Engine::UI::RectTransform& content = AddContent();
    Engine::UI::ScrollRect& scroll = AddScroll();

    Engine::UI::RectTransform& AddContent() {
        viewport.Object().AddComponent<Engine::UI::RectMask>();
        auto& added = Add("content", viewport.Object(), 0, 0, 100, 300);
        // With anchors and pivot at the top-left, position 0 puts the content's top at the
        // viewport's top, and a growing y is the distance scrolled.
        added.SetAnchorMin({0, 1});
        added.SetAnchorMax({0, 1});
        added.SetPivot({0, 1});
        added.SetAnchoredPosition({0, 0});
        AddImage("red", added.Object(), 0, 200, 100, 100, {1, 0, 0, 1});
        AddImage("green", added.Object(), 0, 100, 100, 100, {0, 1, 0, 1});
        AddImage("blue", added.Object(), 0, 0, 100, 100, {0, 0, 1, 1});
        return added;
    }

    Engine::UI::ScrollRect& AddScroll() {
        auto& added = viewport.Object().AddComponent<Engine::UI::ScrollRect>();
        added.Content = &content;
        added.Horizontal = false;
        return added;
    }

    // Starts inside the viewport and ends dy higher; a positive dy moves the content up and shows
    // what lies further down.
    void DragBy(float dy) {
        Press({100, 100});
        Drag({100, 100 + dy});
        Release({100, 100 + dy});
        loop.RunFrames(1);
    }
};

TEST_F(ScrollRectTest, ViewportClipsTheContent) {
    const Engine::Image frame = Render();
    EXPECT_EQ(At(frame, 100, 100), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(At(frame, 100, 40), (Color32{0, 0, 0, 255})) << "the green third below the viewport";
    EXPECT_EQ(At(frame, 100, 10), (Color32{0, 0, 0, 255})) << "the blue third below the viewport";
}

TEST_F(ScrollRectTest, DraggingMovesTheContentAndStopsAtItsEnds) {
    DragBy(150);
    EXPECT_EQ(content.AnchoredPosition(), (Vector2{0, 150}));
    EXPECT_EQ(At(Render(), 100, 100), (Color32{0, 255, 0, 255}));
    // 150 + 150 would be 300, but the content can move no further than its height less the
    // viewport's: 300 - 100 = 200.
    DragBy(150);
    EXPECT_EQ(content.AnchoredPosition(), (Vector2{0, 200})) << "the content's bottom at the viewport's bottom";
    EXPECT_EQ(At(Render(), 100, 100), (Color32{0, 0, 255, 255}));
    DragBy(-500);
    EXPECT_EQ(content.AnchoredPosition(), (Vector2{0, 0})) << "the content's top at the viewport's top";
}

TEST_F(ScrollRectTest, ClippedAwayPartsTakeNoPointerAndADragCancelsTheButtonsClick) {
    auto& button = content.Object().FindChild("green")->AddComponent<Engine::UI::Button>();
    int clicks = 0;
    const auto subscription = button.OnClick.Add([&] { ++clicks; });
    // The green button covers y -50 to 50 at first, so this point is on its rect but outside the
    // viewport, which begins at y 50.
    Click({100, 40});
    EXPECT_EQ(clicks, 0) << "below the viewport";
    // Moves the green third to y 50 to 150, filling the viewport, so the next click lands on the
    // button.
    DragBy(100);
    Click({100, 100});
    EXPECT_EQ(clicks, 1) << "scrolled into view";
    Press({100, 100});
    Drag({100, 130});
    // Released at the point of the press and still over the button, so the movement in between is
    // what prevents the click.
    Release({100, 100});
    EXPECT_EQ(clicks, 1) << "a drag of the list is no click";
}

} // namespace
