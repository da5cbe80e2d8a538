#include <gtest/gtest.h>

#include "platform/base/RectExtensions.h"

namespace Velmora {
namespace {

TEST(RectExtensionsTest, ScaleKeepsTheCentre) {
    const Engine::Rect rect{10, 20, 40, 10}; // centre (30, 25)
    EXPECT_EQ(RectExtensions::Scale(rect, 0.5f), (Engine::Rect{20, 22.5f, 20, 5}));
    EXPECT_EQ(RectExtensions::Scale(rect, 2, 3), (Engine::Rect{-10, 10, 80, 30}));
    EXPECT_EQ(RectExtensions::Scale(rect, 1), rect);
}

} // namespace
} // namespace Velmora
