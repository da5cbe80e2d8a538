/*
 * Draws the pictures for the board with cairo: the marks of empty piles, a glow, an error card and
 * a soft dot. BoardMarks pairs each drawing function with a name and a size, and nothing is drawn
 * until the returned asset's Write runs. The pile marks start from the same outline, and the stock
 * signs are then drawn between BeginSign and EndSign, which must be called as a pair.
 */
#include "BoardMarks.h"

#include <cmath>

#include "CardShape.h"

namespace AssetGen {
namespace {

constexpr double CentreX = CardWidth / 2.0;
constexpr double CentreY = CardHeight / 2.0;
constexpr double MarkAlpha = 0.4;
// Both the border added on each side of the card and the reach of the glow, so the outermost ring
// lies on the picture's edge.
constexpr int GlowMargin = 20;
constexpr int ParticleSize = 32;

// A faint card outline for an empty place on the felt.
void PileOutline(cairo_t* cairo) {
    CardPath(cairo, 3);
    cairo_set_source_rgba(cairo, 1, 1, 1, 0.07);
    // Keeps the path, so the stroke below follows the same outline.
    cairo_fill_preserve(cairo);
    cairo_set_source_rgba(cairo, 1, 1, 1, 0.35);
    cairo_set_line_width(cairo, 3);
    cairo_stroke(cairo);
}

// The sign is drawn opaque in a group and laid on at once, so where its strokes overlap it is no brighter.
void BeginSign(cairo_t* cairo) {
    // Pushing a group also saves the graphics state, so the line settings below end with the pop
    // in EndSign.
    cairo_push_group(cairo);
    cairo_set_source_rgb(cairo, 1, 1, 1);
    cairo_set_line_width(cairo, 9);
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
}

void EndSign(cairo_t* cairo) {
    cairo_pop_group_to_source(cairo);
    cairo_paint_with_alpha(cairo, MarkAlpha);
}

void StockMark(cairo_t* cairo) {
    PileOutline(cairo);
    constexpr double radius = 38, end = 1.75 * M_PI;
    BeginSign(cairo);
    // Angles grow clockwise on screen because y points down, so the arc runs from the lower right
    // through the left to the upper right and leaves a quarter open.
    cairo_arc(cairo, CentreX, CentreY, radius, 0.25 * M_PI, end);
    cairo_stroke(cairo);
    // The arrowhead points along the circle where the arc ends.
    const double x = CentreX + radius * std::cos(end), y = CentreY + radius * std::sin(end);
    cairo_save(cairo);
    cairo_translate(cairo, x, y);
    // The direction of travel is a quarter turn past the end angle, 315 + 90 = 405 degrees, so the
    // tip at (12, 0) points down and to the right.
    cairo_rotate(cairo, end + M_PI / 2);
    cairo_move_to(cairo, 12, 0);
    cairo_line_to(cairo, -10, -12);
    cairo_line_to(cairo, -10, 12);
    cairo_close_path(cairo);
    cairo_fill(cairo);
    cairo_restore(cairo);
    EndSign(cairo);
}

void StockBlocked(cairo_t* cairo) {
    PileOutline(cairo);
    constexpr double radius = 38, diagonal = radius * M_SQRT1_2;
    BeginSign(cairo);
    cairo_arc(cairo, CentreX, CentreY, radius, 0, 2 * M_PI);
    // Each end is 38 * 0.707 = 26.9 units from the centre both ways, which puts it on the circle.
    // The move starts a new sub-path, so no line joins the ring to the bar.
    cairo_move_to(cairo, CentreX - diagonal, CentreY - diagonal);
    cairo_line_to(cairo, CentreX + diagonal, CentreY + diagonal);
    cairo_stroke(cairo);
    EndSign(cairo);
}

void FoundationBorder(cairo_t* cairo) {
    PileOutline(cairo);
    cairo_set_source_rgba(cairo, 1, 1, 1, 0.25);
    CenteredText(cairo, "A", CentreX, CentreY, 120, Font::Serif);
}

// A glow around a card-sized hole, strongest at the card's edge and fading outwards.
void Highlight(cairo_t* cairo) {
    cairo_save(cairo);
    cairo_rectangle(cairo, 0, 0, CardWidth + 2 * GlowMargin, CardHeight + 2 * GlowMargin);
    cairo_translate(cairo, GlowMargin, GlowMargin);
    CardPath(cairo, 0);
    // The card lies inside both outlines, so the even-odd rule leaves it out of the clip.
    cairo_set_fill_rule(cairo, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cairo);
    const Rgb glow = Hex(0xFFF1A8);
    cairo_set_line_width(cairo, 2);
    for (int step = GlowMargin; step >= 0; --step) {
        // Without the cast the integer division would give 0 for each step below 20. Step 20 has
        // alpha 0, step 10 has 0.22 * 0.25 = 0.055 and step 0 the full 0.22.
        const double fade = 1 - static_cast<double>(step) / GlowMargin;
        RoundedRectangle(cairo, -step, -step, CardWidth + 2 * step, CardHeight + 2 * step, CardCornerRadius + step);
        SetColor(cairo, glow, 0.22 * fade * fade);
        cairo_stroke(cairo);
    }
    // The clip hides the inner half of this stroke, so 2.5 of its 5 units show outside the card.
    CardPath(cairo, 0);
    SetColor(cairo, Hex(0xFFFBE6), 0.95);
    cairo_set_line_width(cairo, 5);
    cairo_stroke(cairo);
    cairo_restore(cairo);
}

void Error(cairo_t* cairo) {
    FillCardBlank(cairo, Hex(0x7F1D1D));
    cairo_set_source_rgb(cairo, 1, 1, 1);
    CenteredText(cairo, "!", CentreX, CentreY, 150, Font::Sans);
}

void Particle(cairo_t* cairo) {
    constexpr double centre = ParticleSize / 2.0;
    // The gradient ends transparent at radius 16, and the corners beyond it take that last stop.
    cairo_pattern_t* dot = cairo_pattern_create_radial(centre, centre, 0, centre, centre, centre);
    cairo_pattern_add_color_stop_rgba(dot, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(dot, 0.35, 1, 1, 1, 0.7);
    cairo_pattern_add_color_stop_rgba(dot, 1, 1, 1, 1, 0);
    cairo_set_source(cairo, dot);
    cairo_paint(cairo);
    // The context holds its own reference to the pattern, so this one can be released.
    cairo_pattern_destroy(dot);
}

} // namespace

// The highlight's size must match the rectangle that Highlight clips to, or the glow would be cut
// off or off centre.
Assets BoardMarks() {
    return {Picture("Generated/Board/StockMark", CardWidth, CardHeight, StockMark),
            Picture("Generated/Board/StockBlocked", CardWidth, CardHeight, StockBlocked),
            Picture("Generated/Board/FoundationBorder", CardWidth, CardHeight, FoundationBorder),
            Picture("Generated/Board/PileMark", CardWidth, CardHeight, PileOutline),
            Picture("Generated/Board/Highlight", CardWidth + 2 * GlowMargin, CardHeight + 2 * GlowMargin, Highlight),
            Picture("Generated/Board/Error", CardWidth, CardHeight, Error),
            Picture("Generated/Board/Particle", ParticleSize, ParticleSize, Particle)};
}

} // namespace AssetGen
