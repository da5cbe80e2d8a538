/*
 * Checks how a RectTransform turns anchors, pivot, position, size and scale into a rect on the
 * screen, and how a CanvasScaler sets the scale of the whole canvas. The tests change properties,
 * run a layout through UpdateLayout or a frame, and then read WorldRect or the canvas's own rect.
 * Most of them place children in one parent of 200 x 100 units at (100, 50), so expected numbers
 * can be worked out from its corners.
 */
#include <gtest/gtest.h>

#include "CanvasScene.h"
#include "engine/Screen.h"
#include "engine/ui/CanvasScaler.h"

namespace {

using Engine::Rect;
using Engine::Vector2;
using Engine::UI::RectTransform;

// One set of inputs and the resulting screen rect, given as x, y, width and height. The name
// labels a failure and also names the child object.
struct RectCase {
    const char* name;
    Vector2 anchorMin;
    Vector2 anchorMax;
    Vector2 pivot;
    Vector2 anchoredPosition;
    Vector2 sizeDelta;
    Vector2 scale;
    Rect expected;
};

struct RectTransformTest : testing::Test, CanvasScene {
    // The parent covers (100, 50) to (300, 150) on the screen.
    RectTransform& parent = Add("parent", Root(), 100, 50, 200, 100);
};

TEST_F(RectTransformTest, RectFollowsAnchorsPivotPositionSizeAndScale) {
    // The size is the span between the anchors plus sizeDelta, and the pivot sits at the anchor
    // point plus anchoredPosition. "top right corner": (300, 150) plus (-5, -5) is (295, 145),
    // less the full size of 30 x 10 gives (265, 135). "stretched inset": 200 - 20 = 180 wide and
    // 100 - 10 = 90 high. Scale works about the pivot, so "mirrored" spans x 50 to 100, left of
    // its pivot at 100, with a positive width.
    const RectCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 20}, {1, 1}, {175, 90, 50, 20}},
        {"stretched inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {1, 1}, {110, 55, 180, 90}},
        {"top right corner", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {30, 10}, {1, 1}, {265, 135, 30, 10}},
        {"bottom left offset", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {40, 30}, {1, 1}, {110, 70, 40, 30}},
        {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 25}, {1, 1}, {100, 125, 200, 25}},
        {"middle half across", {0.25f, 0.5f}, {0.75f, 0.5f}, {0, 0}, {0, 0}, {0, 10}, {1, 1}, {150, 100, 100, 10}},
        {"scaled about its pivot",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {50, 20},
         {2, 2},
         {150, 80, 100, 40}},
        {"scaled from its corner", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {50, 20}, {0.5f, 0.5f}, {100, 50, 25, 10}},
        {"mirrored", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {50, 20}, {-1, 1}, {50, 50, 50, 20}},
    };
    for (const RectCase& c : cases) {
        auto& child = Add(c.name, parent.Object(), 0, 0, 0, 0);
        child.SetAnchorMin(c.anchorMin);
        child.SetAnchorMax(c.anchorMax);
        child.SetPivot(c.pivot);
        child.SetAnchoredPosition(c.anchoredPosition);
        child.SetSizeDelta(c.sizeDelta);
        // Scale belongs to the game object rather than to the RectTransform, and has to be in
        // place before the layout below.
        child.Object().LocalScale = {c.scale.X, c.scale.Y, 1};
        canvas.UpdateLayout();
        EXPECT_EQ(child.WorldRect(), c.expected) << c.name;
    }
}

TEST_F(RectTransformTest, LocalPositionMovesTheRectWithoutTouchingTheLayout) {
    auto& child = Add("child", parent.Object(), 10, 10, 20, 20);
    // Added on top of the layout's result: x is 100 + 10 + 5 = 115 and y is 50 + 10 - 5 = 55,
    // while the anchored position stays as it was.
    child.Object().LocalPosition = {5, -5, 0};
    canvas.UpdateLayout();
    EXPECT_EQ(child.WorldRect(), (Rect{115, 55, 20, 20}));
    EXPECT_EQ(child.AnchoredPosition(), (Vector2{10, 10}));
}

TEST_F(RectTransformTest, OffsetsAreTheCornersDistancesFromTheAnchorsAndMoveOneCornerEach) {
    auto& child = Add("child", parent.Object(), 0, 0, 0, 0);
    child.SetPivot({0.25f, 0.75f});
    child.SetAnchoredPosition({10, 20});
    child.SetSizeDelta({40, 80});
    // The lower corner is the position less pivot times size: 10 - 0.25 x 40 = 0 and 20 - 0.75 x
    // 80 = -40. The upper corner adds the size to that: (40, 40).
    EXPECT_EQ(child.OffsetMin(), (Vector2{0, -40}));
    EXPECT_EQ(child.OffsetMax(), (Vector2{40, 40}));

    // The upper corner stays at (40, 40), so the size grows to 40 + 10 = 50 by 40 + 50 = 90.
    child.SetOffsetMin({-10, -50});
    EXPECT_EQ(child.OffsetMin(), (Vector2{-10, -50}));
    EXPECT_EQ(child.OffsetMax(), (Vector2{40, 40}));
    EXPECT_EQ(child.SizeDelta(), (Vector2{50, 90}));

    child.SetOffsetMax({60, 30});
    EXPECT_EQ(child.OffsetMin(), (Vector2{-10, -50}));
    EXPECT_EQ(child.OffsetMax(), (Vector2{60, 30}));
    canvas.UpdateLayout();
    // The parent's corner (100, 50) plus the lower offset (-10, -50) gives (90, 0); the size is
    // the difference of the offsets, 70 x 80.
    EXPECT_EQ(child.WorldRect(), (Rect{90, 0, 70, 80}));
}

// A match of 0 scales by width alone and 1 by height alone.
struct ScalerCase {
    int width;
    int height;
    float match;
    float expectedScale;
};

TEST_F(RectTransformTest, ScalerFitsTheReferenceResolutionByWidthHeightOrABlend) {
    auto& scaler = Root().AddComponent<Engine::UI::CanvasScaler>();
    scaler.ReferenceResolution = {800, 600};
    // 720 x 1280: 0.9 by width, 2.1333 by height; 1280 x 720: 1.6 and 1.2; a half match takes the geometric mean.
    const ScalerCase cases[] = {
        {720, 1280, 0, 0.9f}, {720, 1280, 0.5f, 1.38564f}, {720, 1280, 1, 2.13333f},
        {1280, 720, 0, 1.6f}, {1280, 720, 0.5f, 1.38564f}, {1280, 720, 1, 1.2f},
    };
    // Both half matches give the same scale, because 0.9 x 2.1333 and 1.6 x 1.2 both make 1.92,
    // whose square root is 1.38564.
    for (const ScalerCase& c : cases) {
        Engine::Screen::SetSize(c.width, c.height, 160);
        scaler.MatchWidthOrHeight = c.match;
        canvas.UpdateLayout();
        const Rect area = canvas.GetComponent<RectTransform>()->GetRect();
        EXPECT_NEAR(canvas.ScaleFactor(), c.expectedScale, 1e-4) << c.width << "x" << c.height << " " << c.match;
        // The canvas measures itself in scaled units: 720 pixels at 0.9 are 800 units, so
        // multiplying back must give the screen size.
        EXPECT_NEAR(area.Width * c.expectedScale, c.width, 0.05) << c.width << "x" << c.height << " " << c.match;
        EXPECT_NEAR(area.Height * c.expectedScale, c.height, 0.05) << c.width << "x" << c.height << " " << c.match;
    }
}

TEST_F(RectTransformTest, NewReferenceResolutionResizesTheCanvasAtTheNextLayout) {
    auto& scaler = Root().AddComponent<Engine::UI::CanvasScaler>();
    scaler.ReferenceResolution = {400, 300};
    loop.RunFrames(1);
    EXPECT_EQ(canvas.GetComponent<RectTransform>()->GetRect().Width, 400);
    scaler.ReferenceResolution = {800, 600};
    loop.RunFrames(1);
    EXPECT_EQ(canvas.GetComponent<RectTransform>()->GetRect().Width, 800);
    // Doubling the reference halves the scale, so the parent's (100, 50, 200, 100) shrinks to half
    // in each number.
    EXPECT_EQ(parent.WorldRect(), (Rect{50, 25, 100, 50}));
}

} // namespace
