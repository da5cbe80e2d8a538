/*
 * Checks text from markup to pixels: how monospace tags split it into runs, how the rasteriser
 * measures and wraps it, and when and where a label draws it. The label tests share a canvas scene
 * holding one label of 200 by 50. They look either at the growth of the rasteriser's global
 * counter over a frame or at the colours in the rendered picture.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CanvasScene.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Font.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextRasterizer.h"

namespace {

using Engine::UI::Label;
using Engine::UI::ParseRichText;
using Engine::UI::TextRasterizer;
using Engine::UI::TextRun;
using testing::ElementsAre;

TEST(RichTextTest, MonospaceTagsSplitTheTextAndOtherTagsStayAsWritten) {
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    // A width of 0 marks text without fixed cells, and the closing tag returns to it. A tag whose
    // width is not a number stays in the text, and an empty text gives no runs at all.
    const Case cases[] = {
        {"plain", {{"plain", 0}}},
        {"<mspace=0.6em>1234", {{"1234", 0.6f}}},
        {"<mspace=0.6em>1<mspace=0.3em>,<mspace=0.6em>234", {{"1", 0.6f}, {",", 0.3f}, {"234", 0.6f}}},
        {"a<mspace=1>bc</mspace>d", {{"a", 0}, {"bc", 1}, {"d", 0}}},
        {"<b>bold</b> <mspace=x>", {{"<b>bold</b> <mspace=x>", 0}}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseRichText(c.text), c.runs) << c.text;
}

TEST(RichTextTest, MonospacedDigitsTakeTheirCellsWhateverTheirShapes) {
    const auto& font = *Engine::UI::Font::Default();
    // Three cells of 1 em at size 20 make 60, for narrow and wide digits alike. The untagged
    // comparison below shows that the font itself is proportional.
    EXPECT_EQ(TextRasterizer::Measure("<mspace=1em>111", font, 20, 0).X, 60);
    EXPECT_EQ(TextRasterizer::Measure("<mspace=1em>888", font, 20, 0).X, 60);
    EXPECT_LT(TextRasterizer::Measure("111", font, 20, 0).X, TextRasterizer::Measure("WWW", font, 20, 0).X);
}

TEST(RichTextTest, WrappingBreaksAtSpacesToFitTheWidth) {
    const auto& font = *Engine::UI::Font::Default();
    const Engine::Vector2 one = TextRasterizer::Measure("one two three", font, 20, 0);
    const Engine::Vector2 wrapped = TextRasterizer::Measure("one two three", font, 20, one.X / 2);
    const Engine::Vector2 broken = TextRasterizer::Measure("one\ntwo", font, 20, 0);
    EXPECT_LE(wrapped.X, one.X / 2);
    // At least two lines and not exactly two, because half the width may force a third.
    EXPECT_GE(wrapped.Y, 2 * one.Y);
    EXPECT_EQ(broken.Y, 2 * one.Y);
}

struct LabelTest : testing::Test, CanvasScene {
    // The initialiser calls a member function, which works because the CanvasScene base, which it
    // uses, is built before the members.
    Label& label = AddLabel();

    Label& AddLabel() {
        auto& added = Add("label", Root(), 10, 10, 200, 50).Object().AddComponent<Label>();
        added.SetText("Score 100");
        return added;
    }

    // The counter covers all text drawn so far, so only its growth over this frame means anything.
    int64_t DrawnAfterFrame() {
        const int64_t before = TextRasterizer::Rasterizations();
        loop.RunFrames(1);
        Render();
        return TextRasterizer::Rasterizations() - before;
    }
};

TEST_F(LabelTest, TextIsRasterisedOnceAndAgainOnlyWhenSomethingItShowsChanges) {
    EXPECT_EQ(DrawnAfterFrame(), 1);
    EXPECT_EQ(DrawnAfterFrame(), 0);
    label.SetText("Score 100");
    label.Object().LocalPosition = {5, 5, 0};
    // Setting an equal text or moving the label leaves the drawn picture usable.
    EXPECT_EQ(DrawnAfterFrame(), 0) << "same text and a move";
    label.Color = {1, 0, 0, 1};
    EXPECT_EQ(DrawnAfterFrame(), 1) << "colour";
    label.SetText("Score 200");
    EXPECT_EQ(DrawnAfterFrame(), 1) << "text";
    label.SetFontSize(30);
    EXPECT_EQ(DrawnAfterFrame(), 1) << "font size";
    label.Transform()->SetSizeDelta({150, 50});
    EXPECT_EQ(DrawnAfterFrame(), 1) << "width";
    label.SetFont(Engine::UI::Font::Bold());
    EXPECT_EQ(DrawnAfterFrame(), 1) << "font";
    Root().AddComponent<Engine::UI::CanvasScaler>().ReferenceResolution = {200, 150};
    EXPECT_EQ(DrawnAfterFrame(), 1) << "canvas scale";
    // The last change must have settled, with no redraw left for the following frame.
    EXPECT_EQ(DrawnAfterFrame(), 0);
}

TEST_F(LabelTest, TextIsDrawnInItsColourInsideItsRectAtItsAlignment) {
    label.Color = {0, 1, 0, 1};
    label.SetAlignment(Engine::UI::TextAnchor::UpperRight);
    const Engine::Image frame = Render();
    int green = 0;
    int greenLeftQuarter = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            const Engine::Color32 pixel = At(frame, x, y);
            if (pixel.G > 128 && pixel.R < 64) {
                ++green;
                // The rect starts at x = 10 and is 200 wide, so its left quarter ends at 10 + 50 =
                // 60. Right-aligned text must leave that part empty.
                greenLeftQuarter += x < 60;
                EXPECT_TRUE(x >= 10 && x < 210 && y >= 10 && y < 60) << x << ", " << y;
            }
        }
    // Without a minimum, a frame with no text would pass every other check here.
    EXPECT_GT(green, 50);
    EXPECT_EQ(greenLeftQuarter, 0);
}

TEST_F(LabelTest, ShrinkToFitDrawsOnlyTextTooWideForItsRectSmallerAndNeverWraps) {
    label.SetFontSize(24);
    label.SetWordWrap(false);
    label.SetShrinkToFit(true);
    // Measures from the leftmost to the rightmost bright pixel. With no ink it gives -Width, which
    // the lower bound of 170 further down would catch.
    const auto widthOfInk = [this] {
        const Engine::Image frame = Render();
        int left = Width, right = -1;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                if (At(frame, x, y).A > 0 && At(frame, x, y).R > 128) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return right - left + 1;
    };
    const float natural = TextRasterizer::Measure("Score 100", *Engine::UI::Font::Default(), 24, 0).X;
    // Ink and measured width differ a little, as a glyph's advance includes space at its sides.
    EXPECT_NEAR(widthOfInk(), natural, 4) << "a text that fits keeps its size";

    label.SetText("Embaralhar as cartas viradas");
    const float tooWide = TextRasterizer::Measure(label.Text(), *Engine::UI::Font::Default(), 24, 0).X;
    // Makes sure the text really overflows the 200 wide rect; otherwise nothing would have to
    // shrink.
    ASSERT_GT(tooWide, 200);
    const int shrunk = widthOfInk();
    EXPECT_LE(shrunk, 200);
    EXPECT_GT(shrunk, 170) << "the largest size that fits";
}

} // namespace
