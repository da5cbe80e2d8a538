/*
 * Draws and measures text in scripts that the main font lacks and checks the result by its pixels.
 * The helpers turn a rasterised image into alpha values, ink counts or inked rows, so the tests
 * can compare glyph shapes, weight, baseline and line breaks without stored pictures. The last
 * test draws nothing: it walks through all translations and asks the fonts whether they provide
 * each character.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Localization.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextRasterizer.h"

namespace {

using Engine::UI::Font;
using Engine::UI::TextRasterizer;

constexpr int Size = 40;

// A wrap width of 0 leaves the text on one line.
Engine::Image Draw(const std::string& text, float wrapWidth = 0) {
    return TextRasterizer::Rasterize(text, *Font::Default(), Size, wrapWidth, 0);
}

// Pixels are four bytes with alpha last. The list carries no dimensions, but images with different
// pixel counts still compare as different.
std::vector<uint8_t> Coverage(const Engine::Image& image) {
    std::vector<uint8_t> alpha;
    for (int i = 0; i < image.Width() * image.Height(); ++i)
        alpha.push_back(image.Data()[i * 4 + 3]);
    return alpha;
}

// Counts pixels that are more than half covered, which leaves out the faint edges of smoothed
// glyphs.
int InkedPixels(const Engine::Image& image) {
    int inked = 0;
    for (const uint8_t alpha : Coverage(image))
        inked += alpha > 128;
    return inked;
}

// The rows with ink between two columns: first and last.
std::pair<int, int> InkedRows(const Engine::Image& image, int fromColumn, int toColumn) {
    // Without any ink the result stays {Height, -1}, with the first row after the last. The end
    // column is not included.
    int first = image.Height(), last = -1;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = fromColumn; x < toColumn; ++x) {
            if (image.GetPixel(x, y).A > 128) {
                first = std::min(first, y);
                last = std::max(last, y);
            }
        }
    }
    return {first, last};
}

// Decodes UTF-8 and expects well-formed input, as continuation bytes are not checked. The lead
// byte gives the length, and the mask keeps its payload bits. For "日", the bytes E6 97 A5 give
// length 3 and 6 from the lead, then 0x197, then 0x65E5.
std::vector<char32_t> CodePointsOf(const std::string& text) {
    std::u32string points;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k)
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        points.push_back(point);
        i += length;
    }
    return {points.begin(), points.end()};
}

} // namespace

TEST(FallbackFontTest, JapaneseKoreanAndChineseDrawTheirGlyphsNotTheMissingGlyphBox) {
    // A private-use code point no font has: the box the main font draws for what it lacks.
    const Engine::Image box = Draw("\uE000");
    // An empty box would make the comparisons below meaningless.
    ASSERT_GT(InkedPixels(box), 0);
    std::vector<std::vector<uint8_t>> seen{Coverage(box)};
    for (const char* glyph : {"日", "本", "語", "한", "국", "简", "体", "は", "い"}) {
        const Engine::Image picture = Draw(glyph);
        EXPECT_GT(InkedPixels(picture), 0) << glyph;
        // Comparing with the earlier glyphs as well as the box catches a second placeholder shared
        // by several characters.
        for (const auto& other : seen)
            EXPECT_NE(Coverage(picture), other) << glyph;
        seen.push_back(Coverage(picture));
    }
}

TEST(FallbackFontTest, BesideBoldTextTheFallbackGlyphsAreBoldToo) {
    const auto ink = [](const Font& font) { return InkedPixels(TextRasterizer::Rasterize("設定", font, Size, 0, 0)); };
    // More than a tenth extra ink is required: 1000 inked pixels in the default font call for over
    // 1100 in bold.
    EXPECT_GT(ink(*Font::Bold()), ink(*Font::Default()) * 11 / 10);
}

TEST(FallbackFontTest, MixedTextSharesOneBaselineAndKeepsTheLineTallEnough) {
    const Engine::Image latin = Draw("H");
    const Engine::Image mixed = Draw("H日");
    // The measured width of the "H" is the column that separates the letter from the ideograph in
    // the mixed image.
    const int latinWidth = static_cast<int>(TextRasterizer::Measure("H", *Font::Default(), Size, 0).X);
    const auto [latinTop, latinBottom] = InkedRows(mixed, 0, latinWidth);
    const auto [kanjiTop, kanjiBottom] = InkedRows(mixed, latinWidth, mixed.Width());
    EXPECT_GE(mixed.Height(), latin.Height());
    EXPECT_GT(kanjiTop, 0); // nothing cut off above
    EXPECT_LT(kanjiBottom, mixed.Height() - 1);
    // The ideograph stands on the Latin letter's baseline, reaching a little below it at most.
    EXPECT_GE(kanjiBottom, latinBottom);
    // An eighth of the size is 5 pixels here.
    EXPECT_LE(kanjiBottom, latinBottom + Size / 8);
    // Compares the height of the letter's ink, not its rows, since a taller line may move the
    // letter down.
    EXPECT_EQ(latinBottom - latinTop,
              InkedRows(latin, 0, latin.Width()).second - InkedRows(latin, 0, latin.Width()).first);
}

TEST(FallbackFontTest, TextWithoutSpacesWrapsBetweenIdeographsAndKeepsClosingMarksOnTheLine) {
    const Font& font = *Font::Default();
    const std::string sentence = "動かせるカードがありません。裏向きのカードをシャッフルしますか？";
    const Engine::Vector2 one = TextRasterizer::Measure(sentence, font, Size, 0);
    // A third of the one-line width needs at least three lines, and no line may stick out although
    // there are no spaces to break at.
    const Engine::Vector2 wrapped = TextRasterizer::Measure(sentence, font, Size, one.X / 3);
    EXPECT_LE(wrapped.X, one.X / 3);
    EXPECT_GE(wrapped.Y, 3 * one.Y);

    // Two glyphs and a half fit, but the closing mark must not open the second line: the glyph before it goes along.
    const float glyph = TextRasterizer::Measure("日", font, Size, 0).X;
    const Engine::Image marked = Draw("日本。", 2.5f * glyph);
    ASSERT_EQ(marked.Height(), 2 * static_cast<int>(one.Y));
    // With the mark alone on the second line, its ink would end within the first glyph's width;
    // ink beyond that shows that another glyph stands before it.
    int secondLineInkRight = 0;
    for (int y = static_cast<int>(one.Y); y < marked.Height(); ++y) {
        for (int x = 0; x < marked.Width(); ++x) {
            if (marked.GetPixel(x, y).A > 128)
                secondLineInkRight = std::max(secondLineInkRight, x);
        }
    }
    EXPECT_GT(secondLineInkRight, glyph);
}

TEST(FallbackFontTest, EveryShippedTextHasEveryGlyphInTheLabelFontsOrTheFallback) {
    const Engine::LanguageSource& source = Engine::LocalizationManager::GlobalSource();
    for (const std::string& key : source.GetTermsList()) {
        for (const Engine::Language& language : source.Languages()) {
            // A missing translation becomes an empty text and adds nothing to check.
            const std::string text = source.TryGetTranslation(key, language.Code).value_or("");
            for (const char32_t point : CodePointsOf(text)) {
                // A label may use either weight, so without the fallback both fonts have to
                // provide the character.
                const bool drawn = Font::Fallback()->Provides(point) ||
                                   (Font::Default()->Provides(point) && Font::Bold()->Provides(point));
                EXPECT_TRUE(drawn) << key << " in " << language.Code << ": U+" << std::hex << uint32_t(point);
            }
        }
    }
}
