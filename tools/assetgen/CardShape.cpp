/*
 * Builds the card outline, the bordered blank and the soft shadow that the other card drawings
 * start from.
 */
#include "CardShape.h"

namespace AssetGen {

void CardPath(cairo_t* cairo, double inset) {
    // The radius shrinks with the inset so the corners stay concentric. At 0.75, half the 1.5 wide
    // border, the stroke's outer edge meets the cell's edge.
    RoundedRectangle(cairo, inset, inset, CardWidth - 2 * inset, CardHeight - 2 * inset, CardCornerRadius - inset);
}

void FillCardBlank(cairo_t* cairo, Rgb paper) {
    CardPath(cairo);
    SetColor(cairo, paper);
    cairo_fill_preserve(cairo);
    SetColor(cairo, Hex(0x9A9A9A));
    cairo_set_line_width(cairo, 1.5);
    cairo_stroke(cairo);
}

void FillCardShadow(cairo_t* cairo) {
    // Six faint layers add up to about 26% black where all overlap, fading to 5% at the rim.
    for (int spread = 6; spread >= 1; --spread) {
        RoundedRectangle(cairo, 3 - spread, 5 - spread, CardWidth + 2 * spread, CardHeight + 2 * spread,
                         CardCornerRadius + spread);
        cairo_set_source_rgba(cairo, 0, 0, 0, 0.05);
        cairo_fill(cairo);
    }
}

} // namespace AssetGen
