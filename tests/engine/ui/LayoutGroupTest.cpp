/*
 * Places children in vertical and horizontal layout groups and compares their world rects with
 * positions worked out by hand. Each test adds a group component to the same 200 by 300 rect, sets
 * its options, adds children and runs the layout, either directly or through whole frames. World y
 * grows upwards, so the first child of a vertical group has the largest y. The last tests cover
 * nesting and how often a layout pass asks for sizes.
 */
#include <gtest/gtest.h>

#include "CanvasScene.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"

namespace {

using Engine::Rect;
using Engine::UI::HorizontalLayoutGroup;
using Engine::UI::LayoutElement;
using Engine::UI::RectOffset;
using Engine::UI::RectTransform;
using Engine::UI::TextAnchor;
using Engine::UI::VerticalLayoutGroup;

// Reports a fixed preferred size and counts how often a layout asks for it.
class CountedContent : public Engine::Component, public Engine::UI::LayoutSource {
public:
    // Prefers 30 across and 20 down, with zeros for the other sizes, so nothing here asks for
    // spare room.
    Engine::UI::AxisSizes LayoutSizes(int axis, float) const override {
        ++asked;
        return {0, axis == 0 ? 30.0f : 20.0f, 0};
    }
    // Mutable because LayoutSizes is const but has to count its calls.
    mutable int asked = 0;
};

struct LayoutGroupTest : testing::Test, CanvasScene {
    // The group covers (0, 0) to (200, 300).
    RectTransform& group = Add("group", Root(), 0, 0, 200, 300);

    // The children all start at the same place, so their final positions come from the group
    // alone.
    std::vector<RectTransform*> AddChildren(int count, float width = 50, float height = 40) {
        std::vector<RectTransform*> children;
        for (int i = 0; i < count; ++i)
            children.push_back(&Add("child " + std::to_string(i), group.Object(), 0, 0, width, height));
        return children;
    }
};

TEST_F(LayoutGroupTest, VerticalGroupStacksChildrenFromTheTopInsideThePaddingSpacingApart) {
    auto& layout = group.Object().AddComponent<VerticalLayoutGroup>();
    layout.SetPadding({10, 10, 20, 20});
    layout.SetSpacing(5);
    // Otherwise the spare height would be shared out and the children would not stand just 5
    // apart.
    layout.SetChildForceExpandHeight(false);
    const auto children = AddChildren(3);
    canvas.UpdateLayout();
    // From the top at 300, minus 20 padding and 40 height, gives 240. Each further child lies 40 +
    // 5 lower, at 195 and 150. The width stays 50, as the group does not control it.
    EXPECT_EQ(children[0]->WorldRect(), (Rect{10, 240, 50, 40}));
    EXPECT_EQ(children[1]->WorldRect(), (Rect{10, 195, 50, 40}));
    EXPECT_EQ(children[2]->WorldRect(), (Rect{10, 150, 50, 40}));
}

TEST_F(LayoutGroupTest, ControlledChildrenGetThePreferredSizeAndShareTheRestWhenForcedToExpand) {
    auto& layout = group.Object().AddComponent<VerticalLayoutGroup>();
    layout.SetPadding({10, 10, 20, 20});
    layout.SetSpacing(10);
    layout.SetChildControlWidth(true);
    layout.SetChildControlHeight(true);
    const auto children = AddChildren(3);
    for (RectTransform* child : children)
        child->Object().AddComponent<LayoutElement>().SetPreferredHeight(40);
    // The other two count as 1 because they are forced to expand, which gives the shares 1 : 1 :
    // 2.
    children[2]->Object().GetComponent<LayoutElement>()->SetFlexibleHeight(2);
    canvas.UpdateLayout();
    // 260 inside the padding, 20 of it spacing, 120 preferred: 120 more shared 1 : 1 : 2.
    EXPECT_EQ(children[0]->WorldRect(), (Rect{10, 210, 180, 70}));
    // The shares are 30, 30 and 60, so the heights are 70, 70 and 100. Going down, 300 - 20 - 70 =
    // 210, then 210 - 10 - 70 = 130, then 130 - 10 - 100 = 20.
    EXPECT_EQ(children[1]->WorldRect(), (Rect{10, 130, 180, 70}));
    EXPECT_EQ(children[2]->WorldRect(), (Rect{10, 20, 180, 100}));
}

TEST_F(LayoutGroupTest, HorizontalGroupCentresChildrenThatDoNotExpand) {
    auto& layout = group.Object().AddComponent<HorizontalLayoutGroup>();
    layout.SetSpacing(5);
    layout.SetChildAlignment(TextAnchor::MiddleCenter);
    // With expansion on, the spare room would go to the children and leave nothing to centre in.
    layout.SetChildForceExpandWidth(false);
    layout.SetChildForceExpandHeight(false);
    const auto children = AddChildren(3);
    canvas.UpdateLayout();
    // 160 across in 200: 20 on each side; 40 high in 300: centred.
    EXPECT_EQ(children[0]->WorldRect(), (Rect{20, 130, 50, 40}));
    EXPECT_EQ(children[1]->WorldRect(), (Rect{75, 130, 50, 40}));
    EXPECT_EQ(children[2]->WorldRect(), (Rect{130, 130, 50, 40}));
}

TEST_F(LayoutGroupTest, InactiveAndIgnoringChildrenTakeNoRoom) {
    auto& layout = group.Object().AddComponent<VerticalLayoutGroup>();
    layout.SetChildForceExpandHeight(false);
    const auto children = AddChildren(3);
    children[0]->Object().SetActive(false);
    children[1]->Object().AddComponent<LayoutElement>().SetIgnoreLayout(true);
    canvas.UpdateLayout();
    // The third child stands at the very top, 300 - 40 = 260, as if it were the first.
    EXPECT_EQ(children[2]->WorldRect(), (Rect{0, 260, 50, 40}));
}

TEST_F(LayoutGroupTest, LabelTextGivesItsPreferredWidth) {
    auto& layout = group.Object().AddComponent<HorizontalLayoutGroup>();
    layout.SetChildControlWidth(true);
    layout.SetChildForceExpandWidth(false);
    const auto children = AddChildren(2);
    auto& label = children[0]->Object().AddComponent<Engine::UI::Label>();
    label.SetFontSize(12);
    label.SetText("Wide enough text");
    canvas.UpdateLayout();
    const float shortWidth = children[0]->GetRect().Width;
    label.SetText("Wide enough text, and more of it");
    canvas.UpdateLayout();
    // Wider than the 50 it was created with, so the width comes from the text.
    EXPECT_GT(shortWidth, 50);
    EXPECT_GT(children[0]->GetRect().Width, shortWidth);
    // The second child starts where the first ends, so it has to move along when the label grows.
    EXPECT_EQ(children[1]->WorldRect().X, children[0]->GetRect().Width);
}

TEST_F(LayoutGroupTest, NestedGroupReportsItsChildrenToItsParent) {
    auto& outer = group.Object().AddComponent<VerticalLayoutGroup>();
    // The parent must control heights, or the row would keep the 10 it was created with.
    outer.SetChildControlHeight(true);
    outer.SetChildForceExpandHeight(false);
    auto& row = Add("row", group.Object(), 0, 0, 200, 10);
    auto& inner = row.Object().AddComponent<HorizontalLayoutGroup>();
    inner.SetPadding({0, 0, 5, 5});
    for (int i = 0; i < 2; ++i)
        Add("cell", row.Object(), 0, 0, 10, 10).Object().AddComponent<CountedContent>();
    inner.SetChildControlHeight(true);
    // Children forced to expand would make the row flexible, and it would fill the group.
    inner.SetChildForceExpandHeight(false);
    canvas.UpdateLayout();
    // The tallest cell prefers 20, and the row's padding adds 5 above and 5 below.
    EXPECT_EQ(row.GetRect().Height, 30);
}

TEST_F(LayoutGroupTest, LayoutRunsOnceAFrameAndOnlyAfterAChange) {
    auto& layout = group.Object().AddComponent<VerticalLayoutGroup>();
    layout.SetChildControlHeight(true);
    auto& content = AddChildren(1)[0]->Object().AddComponent<CountedContent>();
    loop.RunFrames(1);
    // One pass may ask more than once, so later counts are compared with this number and not with
    // 1.
    const int first = content.asked;
    EXPECT_GT(first, 0);
    loop.RunFrames(3);
    EXPECT_EQ(content.asked, first);
    // Two changes before the next frame must lead to a single pass, and the second frame to none:
    // the total is twice the first count, not three times.
    layout.SetPadding({0, 0, 4, 0});
    layout.SetPadding({0, 0, 5, 0});
    loop.RunFrames(2);
    EXPECT_EQ(content.asked, 2 * first);
}

} // namespace
