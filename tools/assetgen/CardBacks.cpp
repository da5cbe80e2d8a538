/*
 * Draws the playing card backs and turns them into picture assets. A table pairs each name and
 * base colour with a pattern function; DrawBack lays down the white card, clips to the coloured
 * panel, lets the pattern paint, then outlines the panel. Patterns can therefore run past the
 * panel's edges and leave colour or line width changed, because the clip and the restore around
 * the call contain both. A pattern must fill or stroke whatever path it builds, since cairo does
 * not save the path along with the rest of the state.
 */
#include "CardBacks.h"

#include <cmath>
#include <random>
#include <string>

#include "CardShape.h"
#include "Motifs.h"

namespace AssetGen {
namespace {

// The patterned panel inside the card's white border.
constexpr double PanelInset = 10;
constexpr double PanelWidth = CardWidth - 2 * PanelInset;
constexpr double PanelHeight = CardHeight - 2 * PanelInset;
constexpr double CentreX = CardWidth / 2.0;
constexpr double CentreY = CardHeight / 2.0;

using Pattern = void (*)(cairo_t* cairo, Rgb base);

void Lattice(cairo_t* cairo, Rgb base) {
    SetColor(cairo, Mix(base, Hex(0xFFFFFF), 0.3));
    cairo_set_line_width(cairo, 2);
    // Both families of lines run at 45 degrees, because each line moves CardHeight sideways while
    // falling CardHeight. The range has to reach past the right edge for that reason: a line
    // leaning left from x = 480 only comes back to x = 200 at the bottom of the card.
    for (double offset = -CardHeight; offset < CardWidth + CardHeight; offset += 14) {
        cairo_move_to(cairo, offset, 0);
        cairo_line_to(cairo, offset - CardHeight, CardHeight);
        cairo_move_to(cairo, offset - CardHeight, 0);
        cairo_line_to(cairo, offset, CardHeight);
    }
    cairo_stroke(cairo);
    cairo_arc(cairo, CentreX, CentreY, 34, 0, 2 * M_PI);
    SetColor(cairo, base);
    // Preserving the path lets the same circle be stroked as a rim after its disc has covered the
    // lattice.
    cairo_fill_preserve(cairo);
    SetColor(cairo, Hex(0xFFFFFF), 0.9);
    cairo_set_line_width(cairo, 3);
    cairo_stroke(cairo);
    cairo_arc(cairo, CentreX, CentreY, 26, 0, 2 * M_PI);
    cairo_set_line_width(cairo, 1.5);
    cairo_stroke(cairo);
    FillStar(cairo, CentreX, CentreY, 18, 8);
}

void Diamonds(cairo_t* cairo, Rgb base) {
    constexpr double step = 20;
    for (int row = 0; row * step / 2 < CardHeight + step; ++row) {
        for (int column = 0; column * step < CardWidth + step; ++column) {
            // Odd rows move half a step sideways and rows lie half a step apart, so the diamonds
            // interlock. Their corners reach 8.5 from the centre instead of the full 10, which
            // leaves seams of the base colour about 2 units wide.
            const double x = column * step + (row % 2 ? step / 2 : 0), y = row * step / 2;
            cairo_move_to(cairo, x, y - step / 2 + 1.5);
            cairo_line_to(cairo, x + step / 2 - 1.5, y);
            cairo_line_to(cairo, x, y + step / 2 - 1.5);
            cairo_line_to(cairo, x - step / 2 + 1.5, y);
            cairo_close_path(cairo);
            // One diamond in three along a row gets the pale tint, and the choice moves one column
            // left with each row: columns 0, 3, 6 in row 0, then 2, 5, 8 in row 1. This gives
            // slanting stripes.
            SetColor(cairo, Mix(base, Hex((row + column) % 3 == 0 ? 0xFFD0D0 : 0x000000), 0.25));
            cairo_fill(cairo);
        }
    }
    RoundedRectangle(cairo, PanelInset + 8, PanelInset + 8, PanelWidth - 16, PanelHeight - 16, 6);
    SetColor(cairo, Hex(0xFFFFFF), 0.85);
    cairo_set_line_width(cairo, 2);
    cairo_stroke(cairo);
}

void Rings(cairo_t* cairo, Rgb base) {
    constexpr double step = 26;
    SetColor(cairo, Mix(base, Hex(0xFFFFFF), 0.3));
    cairo_set_line_width(cairo, 2);
    for (int row = 0; row * step < CardHeight + step; ++row) {
        for (int column = 0; column * step < CardWidth + step; ++column) {
            // The factor 0.87 is close to the sine of 60 degrees. With odd rows moved 13 sideways
            // and rows 22.62 apart, a ring lies about 26 from its neighbours in the next row, the
            // same as from those beside it.
            const double x = column * step + (row % 2 ? step / 2 : 0), y = row * step * 0.87;
            cairo_new_sub_path(cairo);
            cairo_arc(cairo, x, y, step * 0.36, 0, 2 * M_PI);
            cairo_stroke(cairo);
            cairo_arc(cairo, x, y, 2.5, 0, 2 * M_PI);
            cairo_fill(cairo);
        }
    }
}

void Christmas(cairo_t* cairo, Rgb base) {
    SetColor(cairo, Hex(0xFFFFFF), 0.55);
    // The fixed seed makes repeated runs of the same build scatter the flakes identically, so the
    // picture does not change from run to run.
    std::mt19937 random(2020);
    std::uniform_real_distribution<double> jitter(-5, 5);
    // Centres are 39 apart and move by at most 5 each way, so flakes in adjacent columns stay at
    // least 29 apart and, with a radius of 7, cannot touch.
    for (int row = 0; row < 7; ++row)
        for (int column = 0; column < 5; ++column)
            StrokeSnowflake(cairo, 22 + column * 39 + (row % 2) * 19 + jitter(random), 24 + row * 39 + jitter(random),
                            7);
    // A tree on a round medallion in the middle.
    cairo_arc(cairo, CentreX, CentreY, 50, 0, 2 * M_PI);
    SetColor(cairo, Mix(base, Hex(0x000000), 0.25));
    cairo_fill_preserve(cairo);
    SetColor(cairo, Hex(0xF2D16B));
    cairo_set_line_width(cairo, 3);
    cairo_stroke(cairo);
    SetColor(cairo, Hex(0x2E8B3E));
    for (int tier = 0; tier < 3; ++tier) {
        // Each tier starts 16 lower and is 7 wider on either side, yet all are 28 tall, so they
        // overlap by 12. The tops fall at y = 106, 122 and 138, and the last tier ends at 166,
        // where the trunk begins.
        const double top = CentreY - 34 + tier * 16, half = 16 + tier * 7;
        cairo_move_to(cairo, CentreX, top);
        cairo_line_to(cairo, CentreX + half, top + 28);
        cairo_line_to(cairo, CentreX - half, top + 28);
        cairo_close_path(cairo);
        cairo_fill(cairo);
    }
    SetColor(cairo, Hex(0x7A4A22));
    cairo_rectangle(cairo, CentreX - 5, CentreY + 26, 10, 10);
    cairo_fill(cairo);
    SetColor(cairo, Hex(0xF2D16B));
    FillStar(cairo, CentreX, CentreY - 36, 9);
}

// Takes no notice of the base colour, which DrawBack has already painted as the ground; the
// parameter is there to fit the Pattern type.
void NewYear(cairo_t* cairo, Rgb) {
    std::mt19937 random(2021);
    std::uniform_real_distribution<double> x(PanelInset, CardWidth - PanelInset);
    std::uniform_real_distribution<double> y(PanelInset, CardHeight - PanelInset);
    const uint32_t confetti[] = {0xF2D16B, 0xE57373, 0x81D4FA, 0xA5D6A7, 0xFFFFFF};
    for (int piece = 0; piece < 90; ++piece) {
        SetColor(cairo, Hex(confetti[piece % 5]), 0.8);
        cairo_save(cairo);
        cairo_translate(cairo, x(random), y(random));
        // The angle comes from the index, not the generator, so turning a piece uses up no random
        // numbers. Save and restore keep the moves and turns from piling up across pieces.
        cairo_rotate(cairo, piece * 0.7);
        cairo_rectangle(cairo, -3, -1.2, 6, 2.4);
        cairo_fill(cairo);
        cairo_restore(cairo);
    }
    SetColor(cairo, Hex(0xF2D16B));
    for (int star = 0; star < 14; ++star)
        FillStar(cairo, x(random), y(random), 3 + star % 3 * 2);
    // Drawn after the scatter so that the plate hides any confetti and stars behind the lettering.
    RoundedRectangle(cairo, CentreX - 58, CentreY - 26, 116, 52, 10);
    SetColor(cairo, Hex(0x0D1630));
    cairo_fill_preserve(cairo);
    SetColor(cairo, Hex(0xF2D16B));
    cairo_set_line_width(cairo, 2.5);
    cairo_stroke(cairo);
    CenteredText(cairo, "2020", CentreX, CentreY, 36, Font::Sans);
}

void DrawBack(cairo_t* cairo, Rgb base, Pattern pattern) {
    FillCardBlank(cairo, Hex(0xFFFFFF));
    RoundedRectangle(cairo, PanelInset, PanelInset, PanelWidth, PanelHeight, 7);
    cairo_save(cairo);
    // The clip keeps the path, so the fill below can use the same rounded rectangle.
    cairo_clip_preserve(cairo);
    SetColor(cairo, base);
    cairo_fill(cairo);
    pattern(cairo, base);
    cairo_restore(cairo);
    // The fill used up the path, so it is built again. Stroking after the restore matters: inside
    // the clip the outer half of the 1.5 wide line would be cut away.
    RoundedRectangle(cairo, PanelInset, PanelInset, PanelWidth, PanelHeight, 7);
    SetColor(cairo, Mix(base, Hex(0x000000), 0.3));
    cairo_set_line_width(cairo, 1.5);
    cairo_stroke(cairo);
}

} // namespace

Assets CardBacks() {
    const struct {
        const char* name;
        uint32_t base;
        Pattern pattern;
    } backs[] = {{"Blue", 0x1E4FA3, Lattice},
                 {"Red", 0xA3161E, Diamonds},
                 {"Green", 0x1B6B3A, Rings},
                 {"Christmas_2020", 0x8E1B1B, Christmas},
                 {"NewYear_2020", 0x14213D, NewYear}};
    Assets assets;
    for (const auto& back : backs) {
        const std::string name = std::string("Generated/Cards/CardBack_") + back.name;
        // Colour and pattern are captured by value because the table is local to this function,
        // and a drawing may be kept inside an asset that outlives it.
        const Drawing drawing = [base = Hex(back.base), pattern = back.pattern](cairo_t* cairo) {
            DrawBack(cairo, base, pattern);
        };
        // The full picture and the preview share one drawing and one nominal size; they differ
        // only in the name's suffix and the final 0.5.
        assets.push_back(Picture(name, CardWidth, CardHeight, drawing));
        assets.push_back(Picture(name + "_Preview", CardWidth, CardHeight, drawing, 0.5));
    }
    assets.push_back(Picture("Generated/Board/Placeholder", CardWidth, CardHeight,
                             [](cairo_t* cairo) { DrawBack(cairo, Hex(0x9E9E9E), Lattice); }));
    return assets;
}

} // namespace AssetGen
