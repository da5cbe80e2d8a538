/*
 * Draws the four suit symbols as filled shapes and gives each suit its ink. The path helpers
 * describe shapes in a box one unit wide, and FillSuit moves, scales and optionally turns that box
 * into place, so one outline serves tiny indexes and large centre pips alike. It paints with the
 * current source, so callers set the colour first, usually from InkOf.
 */
#include "Suits.h"

#include <cmath>
#include <utility>

namespace AssetGen {
namespace {

// The symbols are drawn in a unit box centred on the origin, y growing downwards.
void HeartPath(cairo_t* cairo) {
    // Runs from the bottom tip up the left lobe to the notch at (0, -0.28), then down the right
    // with mirrored numbers; change both sides together to keep it symmetrical.
    cairo_move_to(cairo, 0, 0.47);
    cairo_curve_to(cairo, -0.3, 0.24, -0.5, 0.04, -0.5, -0.17);
    cairo_curve_to(cairo, -0.5, -0.37, -0.37, -0.47, -0.24, -0.47);
    cairo_curve_to(cairo, -0.12, -0.47, -0.03, -0.4, 0, -0.28);
    cairo_curve_to(cairo, 0.03, -0.4, 0.12, -0.47, 0.24, -0.47);
    cairo_curve_to(cairo, 0.37, -0.47, 0.5, -0.37, 0.5, -0.17);
    cairo_curve_to(cairo, 0.5, 0.04, 0.3, 0.24, 0, 0.47);
    cairo_close_path(cairo);
}

void DiamondPath(cairo_t* cairo) {
    // The control points lie inside the straight edges, which gives the sides their slight inward
    // curve. The shape is 1 tall but only 0.76 wide.
    cairo_move_to(cairo, 0, -0.5);
    cairo_curve_to(cairo, 0.11, -0.3, 0.24, -0.14, 0.38, 0);
    cairo_curve_to(cairo, 0.24, 0.14, 0.11, 0.3, 0, 0.5);
    cairo_curve_to(cairo, -0.11, 0.3, -0.24, 0.14, -0.38, 0);
    cairo_curve_to(cairo, -0.24, -0.14, -0.11, -0.3, 0, -0.5);
    cairo_close_path(cairo);
}

// The flared foot under a spade or club, from the body's centre (y = top) down to the base.
void StemPath(cairo_t* cairo, double top) {
    // Only the neck's height varies; the foot always ends at y = 0.5, the bottom of the box, with
    // a width of 0.42.
    cairo_move_to(cairo, 0.035, top);
    cairo_curve_to(cairo, 0.05, 0.3, 0.1, 0.42, 0.21, 0.5);
    cairo_line_to(cairo, -0.21, 0.5);
    cairo_curve_to(cairo, -0.1, 0.42, -0.05, 0.3, -0.035, top);
    cairo_close_path(cairo);
}

void SpadePath(cairo_t* cairo) {
    cairo_move_to(cairo, 0, -0.5);
    cairo_curve_to(cairo, 0.1, -0.33, 0.5, -0.13, 0.5, 0.1);
    cairo_curve_to(cairo, 0.5, 0.26, 0.38, 0.34, 0.26, 0.34);
    cairo_curve_to(cairo, 0.15, 0.34, 0.07, 0.28, 0.03, 0.2);
    cairo_line_to(cairo, -0.03, 0.2);
    cairo_curve_to(cairo, -0.07, 0.28, -0.15, 0.34, -0.26, 0.34);
    cairo_curve_to(cairo, -0.38, 0.34, -0.5, 0.26, -0.5, 0.1);
    cairo_curve_to(cairo, -0.5, -0.13, -0.1, -0.33, 0, -0.5);
    cairo_close_path(cairo);
}

} // namespace

bool IsRed(Suit suit) { return suit == Suit::Hearts || suit == Suit::Diamonds; }

Rgb InkOf(Suit suit) { return IsRed(suit) ? Hex(0xC62828) : Hex(0x1A1A1A); }

void FillSuit(cairo_t* cairo, Suit suit, double x, double y, double size, bool flipped) {
    cairo_save(cairo);
    cairo_translate(cairo, x, y);
    // Scaling by size makes the unit box size units wide and high. The turn for flipped symbols is
    // about the box's centre, so the symbol stays at (x, y).
    cairo_scale(cairo, size, size);
    if (flipped)
        cairo_rotate(cairo, M_PI);
    // Each part is filled on its own: overlapping parts drawn in opposite directions would cancel out.
    switch (suit) {
    case Suit::Hearts:
        HeartPath(cairo);
        cairo_fill(cairo);
        break;
    case Suit::Diamonds:
        DiamondPath(cairo);
        cairo_fill(cairo);
        break;
    case Suit::Spades:
        SpadePath(cairo);
        cairo_fill(cairo);
        // The stem starts at 0.1, inside the body, whose lower notch is at 0.2, so no gap shows
        // between them. The overlap is invisible only with an opaque colour.
        StemPath(cairo, 0.1);
        cairo_fill(cairo);
        break;
    case Suit::Clubs:
        // The upper disc overlaps both lower ones, but those are 0.5 apart with radii of 0.225,
        // leaving a slit of 0.05 between them.
        for (const auto& [cx, cy] : {std::pair{0.0, -0.25}, std::pair{-0.25, 0.07}, std::pair{0.25, 0.07}}) {
            cairo_new_sub_path(cairo);
            cairo_arc(cairo, cx, cy, 0.225, 0, 2 * M_PI);
            cairo_fill(cairo);
        }
        // This patch closes the slit and the hollow between the three discs, and gives the stem,
        // which starts at y = 0.05, something solid to grow from.
        cairo_move_to(cairo, 0, -0.1);
        cairo_line_to(cairo, 0.18, 0.1);
        cairo_line_to(cairo, 0, 0.2);
        cairo_line_to(cairo, -0.18, 0.1);
        cairo_close_path(cairo);
        cairo_fill(cairo);
        StemPath(cairo, 0.05);
        cairo_fill(cairo);
        break;
    }
    cairo_restore(cairo);
}

} // namespace AssetGen
