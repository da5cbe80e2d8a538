/*
 * Loads the generated PNGs by name and judges them by sampled pixels, pixel counts and sizes, with
 * no reference pictures to compare against. The name tables at the top feed the tests, and
 * LoadPicture turns a name into a decoded image. Count reduces an area to the number of pixels
 * that pass a colour test, while Pixels turns it into a string, so that a set of such strings
 * reveals duplicates. A failed load is recorded but does not stop the test, so a test must assert
 * the width before it reads pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Image.h"
#include "engine/Resources.h"

using Engine::Color32;
using Engine::Image;

namespace {

// With 13 ranks across and 4 suits down, a whole front atlas is 2600 by 1120 pixels.
constexpr int CardWidth = 200;
constexpr int CardHeight = 280;
constexpr int Ranks = 13;
constexpr int Suits = 4;
// The atlas rows, from the top: Spades, Hearts, Diamonds, Clubs.
constexpr bool RedRow[Suits] = {false, true, true, false};

const char* const Fronts[] = {"Generated/Cards/CardFront_Classic", "Generated/Cards/CardFront_Large"};
// The order matters: the size test expects previews for the first five names, so the entry without
// one has to stay last.
const char* const Backs[] = {"Generated/Cards/CardBack_Blue",         "Generated/Cards/CardBack_Red",
                             "Generated/Cards/CardBack_Green",        "Generated/Cards/CardBack_Christmas_2020",
                             "Generated/Cards/CardBack_NewYear_2020", "Generated/Board/Placeholder"};
const char* const Tables[] = {
    "Generated/Tables/TableBackground_Green",        "Generated/Tables/TableBackground_Blue",
    "Generated/Tables/TableBackground_Red",          "Generated/Tables/TableBackground_Wood",
    "Generated/Tables/TableBackground_16_Christmas", "Generated/Tables/TableBackground_17_NewYear"};
const char* const Icons[] = {"Undo", "Hint", "Shuffle", "NewGame", "Settings", "Autocomplete", "Daily", "Back"};
const char* const Languages[] = {"en", "de", "fr", "es", "it", "pt", "ja", "ko", "zh-CN"};

// The generated picture the game loads by this name; an empty image (and a failure) when it is missing.
Image LoadPicture(std::string_view name) {
    constexpr std::string_view extensions[] = {".png"};
    const auto bytes = Engine::Resources::LoadBytes(name, extensions);
    if (!bytes) {
        // ASSERT macros need a function that returns void, so the failure is added by hand and an
        // empty image goes back to the caller.
        ADD_FAILURE() << "no picture " << name;
        return {};
    }
    auto image = Image::Decode(std::as_bytes(std::span(bytes->data(), bytes->size())));
    if (!image) {
        ADD_FAILURE() << name << " is no picture";
        return {};
    }
    return std::move(*image);
}

// The limits leave a gap between the two tests, so blended edge pixels count as neither: (200, 40,
// 40) is red, but halfway to white it is about (228, 148, 148) and fails on green. No pixel passes
// both, as red must be above 150 here and below 70 in IsDark.
bool IsRed(Color32 pixel) { return pixel.A > 200 && pixel.R > 150 && pixel.G < 90 && pixel.B < 90; }
bool IsDark(Color32 pixel) { return pixel.A > 200 && pixel.R < 70 && pixel.G < 70 && pixel.B < 70; }

struct Area {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
};

// The area is not clipped to the image, so callers must pass one that lies inside it.
int Count(const Image& image, Area area, bool (*test)(Color32)) {
    int count = 0;
    for (int y = area.Y; y < area.Y + area.Height; ++y)
        for (int x = area.X; x < area.X + area.Width; ++x)
            count += test(image.GetPixel(x, y)) ? 1 : 0;
    return count;
}

// An area's rows are not adjacent in a wider image, so they are copied one at a time, four bytes a
// pixel. For suit 1, rank 2 of an atlas the first row starts at (280 * 2600 + 400) * 4 = 2913600
// and is 800 bytes long. The explicit length keeps zero bytes in the string.
std::string Pixels(const Image& image, Area area) {
    std::string pixels;
    for (int y = area.Y; y < area.Y + area.Height; ++y)
        pixels.append(reinterpret_cast<const char*>(image.Data()) +
                          (static_cast<size_t>(y) * image.Width() + area.X) * 4,
                      static_cast<size_t>(area.Width) * 4);
    return pixels;
}

// Ranks run across and suits run down: Cell(1, 2) is the 200 by 280 area at (400, 280).
Area Cell(int suit, int rank) { return {rank * CardWidth, suit * CardHeight, CardWidth, CardHeight}; }

} // namespace

TEST(GeneratedPicturesTest, EveryPictureHasItsSize) {
    struct Case {
        std::string name;
        int width, height;
    };
    std::vector<Case> cases;
    for (const char* front : Fronts) {
        cases.push_back({front, Ranks * CardWidth, Suits * CardHeight});
        cases.push_back({std::string(front) + "_Preview", CardWidth, CardHeight});
    }
    for (const char* back : Backs)
        cases.push_back({back, CardWidth, CardHeight});
    // Stops before the placeholder, which has no preview in this list; the others are expected at
    // 100 by 140.
    for (const char* back : std::span(Backs).first(5))
        cases.push_back({std::string(back) + "_Preview", CardWidth / 2, CardHeight / 2});
    for (const char* table : Tables) {
        cases.push_back({table, 1024, 1024});
        cases.push_back({std::string(table) + "_Preview", 256, 256});
    }
    for (const char* mark : {"StockMark", "StockBlocked", "FoundationBorder", "PileMark", "Error"})
        cases.push_back({std::string("Generated/Board/") + mark, CardWidth, CardHeight});
    cases.push_back({"Generated/Board/Highlight", 240, 320});
    cases.push_back({"Generated/Board/Particle", 32, 32});
    for (const char* icon : Icons)
        cases.push_back({std::string("Generated/Icons/") + icon, 96, 96});
    for (const char* language : Languages)
        cases.push_back({std::string("Generated/Languages/Language_") + language, 120, 80});

    // The checks in this loop are EXPECTs, so one wrong or missing picture does not hide the cases
    // after it.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const Image image = LoadPicture(test.name);
        EXPECT_EQ(image.Width(), test.width);
        EXPECT_EQ(image.Height(), test.height);
    }
}

TEST(GeneratedPicturesTest, FrontCellsAreOpaqueCardsWithClearRoundedCorners) {
    for (const char* front : Fronts) {
        const Image atlas = LoadPicture(front);
        // Guards the GetPixel calls below, whose coordinates reach across the full atlas.
        ASSERT_EQ(atlas.Width(), Ranks * CardWidth) << front;
        for (int suit = 0; suit < Suits; ++suit) {
            for (int rank = 0; rank < Ranks; ++rank) {
                SCOPED_TRACE(testing::Message() << front << " suit " << suit << " rank " << rank);
                const Area cell = Cell(suit, rank);
                // Together the two lists bound the rounding: one pixel in from both edges must be
                // fully clear, while (20, 3), near the top edge but further along, must already be
                // opaque.
                for (const auto& [x, y] : {std::pair{1, 1}, std::pair{CardWidth - 2, 1}, std::pair{1, CardHeight - 2},
                                           std::pair{CardWidth - 2, CardHeight - 2}})
                    EXPECT_EQ(atlas.GetPixel(cell.X + x, cell.Y + y).A, 0);
                for (const auto& [x, y] : {std::pair{CardWidth / 2, CardHeight / 2}, std::pair{20, 3},
                                           std::pair{3, CardHeight / 2}, std::pair{CardWidth - 20, CardHeight - 3}})
                    EXPECT_EQ(atlas.GetPixel(cell.X + x, cell.Y + y).A, 255);
            }
        }
    }
}

TEST(GeneratedPicturesTest, CornerIndexIsRedForRedSuitsAndDarkWithoutRedForBlackOnes) {
    // Where each design puts its rank and suit in the top-left corner.
    const struct {
        const char* front;
        // Relative to the cell: the first design's index spans columns 4 to 45 and rows 10 to 81,
        // the second's columns 4 to 113 and rows 8 to 107. A design that moves its index needs a
        // new area here.
        Area index;
    } cases[] = {{Fronts[0], {4, 10, 42, 72}}, {Fronts[1], {4, 8, 110, 100}}};
    for (const auto& test : cases) {
        const Image atlas = LoadPicture(test.front);
        ASSERT_EQ(atlas.Width(), Ranks * CardWidth) << test.front;
        for (int suit = 0; suit < Suits; ++suit) {
            for (int rank = 0; rank < Ranks; ++rank) {
                SCOPED_TRACE(testing::Message() << test.front << " suit " << suit << " rank " << rank);
                const Area cell = Cell(suit, rank);
                const Area index{cell.X + test.index.X, cell.Y + test.index.Y, test.index.Width, test.index.Height};
                const int red = Count(atlas, index, IsRed), dark = Count(atlas, index, IsDark);
                // The zero count for the opposite colour is what catches swapped suit rows, since
                // a few stray pixels are enough to fail it. The lower limit of 150 shows that
                // something was drawn in the area at all.
                if (RedRow[suit]) {
                    EXPECT_GT(red, 150);
                    EXPECT_EQ(dark, 0);
                } else {
                    EXPECT_GT(dark, 150);
                    EXPECT_EQ(red, 0);
                }
            }
        }
    }
}

TEST(GeneratedPicturesTest, EveryFrontCellDiffersFromEveryOther) {
    // Shared by both designs, so a cell must also differ from the cells of the other front. The
    // expected size is 2 * 4 * 13 = 104, and a third front would need the factor 2 changed.
    std::set<std::string> cells;
    for (const char* front : Fronts) {
        const Image atlas = LoadPicture(front);
        ASSERT_EQ(atlas.Width(), Ranks * CardWidth) << front;
        for (int suit = 0; suit < Suits; ++suit)
            for (int rank = 0; rank < Ranks; ++rank)
                cells.insert(Pixels(atlas, Cell(suit, rank)));
    }
    EXPECT_EQ(cells.size(), 2u * Suits * Ranks);
}

TEST(GeneratedPicturesTest, BacksArePatternedCardsInsideAWhiteBorder) {
    std::set<std::string> backs;
    for (const char* name : Backs) {
        SCOPED_TRACE(name);
        const Image back = LoadPicture(name);
        ASSERT_EQ(back.Width(), CardWidth);
        EXPECT_EQ(back.GetPixel(1, 1).A, 0);
        EXPECT_EQ(back.GetPixel(CardWidth / 2, CardHeight / 2).A, 255);
        // Five pixels in from the left at mid-height is past the card's edge but still on the
        // border.
        EXPECT_EQ(back.GetPixel(5, CardHeight / 2), (Color32{255, 255, 255, 255}));
        std::set<uint32_t> colours;
        // Starting 20 pixels in keeps the white border and the rounded corners out of the sample.
        // A step of 3 gives 80 rows of 54 points, enough to meet a pattern without visiting all
        // pixels.
        for (int y = 20; y < CardHeight - 20; y += 3)
            for (int x = 20; x < CardWidth - 20; x += 3) {
                const Color32 pixel = back.GetPixel(x, y);
                // Packs the channels into one 24-bit key, so (1, 2, 3) becomes 0x010203; alpha is
                // left out and cannot add to the colour count.
                colours.insert(pixel.R << 16 | pixel.G << 8 | pixel.B);
            }
        EXPECT_GT(colours.size(), 8u);
        backs.insert(Pixels(back, {0, 0, CardWidth, CardHeight}));
    }
    EXPECT_EQ(backs.size(), std::size(Backs));
}

TEST(GeneratedPicturesTest, TablesAreOpaqueClothThatIsNotOneFlatColour) {
    for (const char* name : Tables) {
        SCOPED_TRACE(name);
        const Image table = LoadPicture(name);
        ASSERT_EQ(table.Width(), 1024);
        // Each starts at the opposite end of the possible range, so the first pixel replaces both.
        int brightest = 0, darkest = 255 * 3;
        // 1023 is 33 * 31, so the samples include the first and last row and column, 34 points
        // each way. An odd step also avoids landing on the same spot of a pattern that repeats
        // every 2, 4 or 8 pixels.
        for (int y = 0; y < 1024; y += 31)
            for (int x = 0; x < 1024; x += 31) {
                const Color32 pixel = table.GetPixel(x, y);
                ASSERT_EQ(pixel.A, 255);
                brightest = std::max(brightest, pixel.R + pixel.G + pixel.B);
                darkest = std::min(darkest, pixel.R + pixel.G + pixel.B);
            }
        // The sums cover three channels, so 30 is an average difference of ten per channel.
        EXPECT_GT(brightest - darkest, 30);
    }
}

// The picture is 240 by 320 and a card 200 by 280, which leaves a 20-pixel margin all round, with
// the hole starting at (20, 20). The point (30, 40) tests the hole near its corner, not just at
// its centre.
TEST(GeneratedPicturesTest, HighlightGlowsAroundAClearCardSizedHole) {
    const Image glow = LoadPicture("Generated/Board/Highlight");
    ASSERT_EQ(glow.Width(), 240);
    EXPECT_EQ(glow.GetPixel(120, 160).A, 0);
    EXPECT_EQ(glow.GetPixel(30, 40).A, 0);
    // Three points going left from the hole at mid-height, 2, 12 and 20 pixels out. The alpha must
    // fall strictly from one to the next, so a flat frame fails.
    const int atEdge = glow.GetPixel(18, 160).A, further = glow.GetPixel(8, 160).A, outside = glow.GetPixel(0, 160).A;
    EXPECT_GT(atEdge, 100);
    EXPECT_GT(atEdge, further);
    EXPECT_GT(further, outside);
}

TEST(GeneratedPicturesTest, IconsAreWhiteShapesOnClearGround) {
    for (const char* name : Icons) {
        SCOPED_TRACE(name);
        const Image icon = LoadPicture(std::string("Generated/Icons/") + name);
        ASSERT_EQ(icon.Width(), 96);
        EXPECT_EQ(icon.GetPixel(0, 0).A, 0);
        EXPECT_EQ(icon.GetPixel(95, 95).A, 0);
        // Demands exact opaque white, so softened edge pixels do not count towards the 300.
        const int white = Count(icon, {0, 0, 96, 96}, [](Color32 pixel) {
            return pixel.A == 255 && pixel.R == 255 && pixel.G == 255 && pixel.B == 255;
        });
        EXPECT_GT(white, 300);
    }
}

TEST(GeneratedPicturesTest, LanguageBadgesAreOpaquePlatesWithWhiteLettersEachOfItsOwn) {
    std::set<std::string> seen;
    for (const char* language : Languages) {
        SCOPED_TRACE(language);
        const Image badge = LoadPicture(std::string("Generated/Languages/Language_") + language);
        ASSERT_EQ(badge.Width(), 120);
        EXPECT_EQ(badge.GetPixel(0, 0).A, 0);
        EXPECT_EQ(badge.GetPixel(60, 6).A, 255);
        // Looser than the icon test: near-white passes as long as it is opaque, which lets
        // slightly tinted letters count.
        const int white = Count(badge, {0, 0, 120, 80}, [](Color32 pixel) {
            return pixel.A == 255 && pixel.R > 240 && pixel.G > 240 && pixel.B > 240;
        });
        EXPECT_GT(white, 200);
        // The insert reports false when an earlier badge had the same pixels, so the trace names
        // the later language of the pair.
        EXPECT_TRUE(seen.insert(Pixels(badge, {0, 0, 120, 80})).second);
    }
}
