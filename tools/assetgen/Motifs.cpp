/*
 * Draws a stroked snowflake and a filled star around a given centre, both in whatever colour the
 * caller has set.
 */
#include "Motifs.h"

#include <algorithm>
#include <cmath>

namespace AssetGen {

void StrokeSnowflake(cairo_t* cairo, double x, double y, double radius) {
    cairo_save(cairo);
    cairo_translate(cairo, x, y);
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cairo, std::max(1.0, radius * 0.12));
    for (int arm = 0; arm < 6; ++arm) {
        cairo_move_to(cairo, 0, 0);
        cairo_line_to(cairo, 0, -radius);
        for (const double side : {-1.0, 1.0}) {
            cairo_move_to(cairo, 0, -radius * 0.55);
            cairo_line_to(cairo, side * radius * 0.28, -radius * 0.8);
        }
        // Six turns of 60 degrees close the circle. Points already added stay put, so one stroke
        // draws all arms.
        cairo_rotate(cairo, M_PI / 3);
    }
    cairo_stroke(cairo);
    cairo_restore(cairo);
}

void FillStar(cairo_t* cairo, double x, double y, double radius, int points) {
    for (int corner = 0; corner < points * 2; ++corner) {
        const double angle = -M_PI / 2 + corner * M_PI / points;
        // Even corners are tips and odd ones notches, starting from a tip at the top.
        const double distance = corner % 2 == 0 ? radius : radius * 0.45;
        const double px = x + std::cos(angle) * distance, py = y + std::sin(angle) * distance;
        corner == 0 ? cairo_move_to(cairo, px, py) : cairo_line_to(cairo, px, py);
    }
    cairo_close_path(cairo);
    cairo_fill(cairo);
}

} // namespace AssetGen
