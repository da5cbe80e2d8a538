/*
 * Checks rectangle scaling about the centre, and the world rectangle of a child inside a scaled
 * parent.
 */
#include <gtest/gtest.h>

#include "CanvasScene.h"
#include "platform/base/RectExtensions.h"
#include "platform/base/RectTransformExtensions.h"

namespace Velmora {
namespace {

TEST(RectExtensionsTest, ScaleKeepsTheCentre) {
    const Engine::Rect rect{10, 20, 40, 10}; // centre (30, 25)
    EXPECT_EQ(RectExtensions::Scale(rect, 0.5f), (Engine::Rect{20, 22.5f, 20, 5}));
    // The size becomes 80 x 30, so the corner moves to 30 - 40 = -10 and 25 - 15 = 10.
    EXPECT_EQ(RectExtensions::Scale(rect, 2, 3), (Engine::Rect{-10, 10, 80, 30}));
    EXPECT_EQ(RectExtensions::Scale(rect, 1), rect);
}

TEST(RectTransformExtensionsTest, WorldRectGoesThroughTheParentsPlaceAndScale) {
    CanvasScene screen;
    Engine::UI::RectTransform& panel = CanvasScene::Add("Panel", screen.Root(), 100, 50, 200, 100);
    panel.Object().LocalScale = {2, 2, 1};
    Engine::UI::RectTransform& child = CanvasScene::Add("Child", panel.Object(), 10, 20, 30, 40);
    screen.loop.RunFrames(1);
    // The parent's scale of 2 applies to the child's offset and size: 100 + 2 * 10 = 120, 50 + 2 *
    // 20 = 90, and 30 x 40 becomes 60 x 80.
    EXPECT_EQ(RectTransformExtensions::GetWorldRect(child), (Engine::Rect{120, 90, 60, 80}));
}

} // namespace
} // namespace Velmora
