/*
 * Draws the button icons as white shapes on a 96 by 96 canvas and lists them as picture assets.
 * Most icons set up the round pen, gather lines and arrowheads into one path and stroke it once;
 * the gear is filled instead, and some add filled stars or dots afterwards. The table in Icons
 * ties each asset name to its drawing function, so a new icon needs a function and a row there.
 */
#include "Icons.h"

#include <cmath>
#include <string>
#include <utility>

#include "Canvas.h"
#include "Motifs.h"

namespace AssetGen {
namespace {

// Most coordinates below are written out for a 96 unit square, so changing this alone would resize
// the canvas but not the shapes.
constexpr int Size = 96;

void Pen(cairo_t* cairo, double width = 8) {
    cairo_set_source_rgb(cairo, 1, 1, 1);
    cairo_set_line_width(cairo, width);
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
}

void Chevron(cairo_t* cairo, double x, double y, double angle, double size) {
    // Adds an open arrowhead with its tip at (x, y), pointing right at angle 0 and left at pi.
    // Cairo fixes points as they are added, so restoring before the caller's stroke leaves the
    // arrowhead in place and the pen unturned.
    cairo_save(cairo);
    cairo_translate(cairo, x, y);
    cairo_rotate(cairo, angle);
    cairo_move_to(cairo, -size, -size);
    cairo_line_to(cairo, 0, 0);
    cairo_line_to(cairo, -size, size);
    cairo_restore(cairo);
}

void Undo(cairo_t* cairo) {
    Pen(cairo);
    cairo_move_to(cairo, 24, 34);
    cairo_line_to(cairo, 56, 34);
    // The arc bulges to the right from (56, 34) to (56, 76), so the lines before and after it join
    // without a step.
    cairo_arc(cairo, 56, 55, 21, -M_PI / 2, M_PI / 2);
    cairo_line_to(cairo, 32, 76);
    Chevron(cairo, 24, 34, M_PI, 12);
    cairo_stroke(cairo);
}

void Back(cairo_t* cairo) {
    Pen(cairo);
    cairo_move_to(cairo, 76, 48);
    cairo_line_to(cairo, 22, 48);
    Chevron(cairo, 22, 48, M_PI, 20);
    cairo_stroke(cairo);
}

void Hint(cairo_t* cairo) {
    Pen(cairo, 7);
    // As the end angle is smaller than the start, cairo adds a full turn to it and sweeps 270
    // degrees over the top, leaving the bulb open at the bottom for the neck.
    cairo_arc(cairo, 48, 38, 22, 0.75 * M_PI, 0.25 * M_PI);
    cairo_line_to(cairo, 58, 64);
    cairo_line_to(cairo, 38, 64);
    cairo_close_path(cairo);
    cairo_move_to(cairo, 38, 75);
    cairo_line_to(cairo, 58, 75);
    cairo_move_to(cairo, 42, 85);
    cairo_line_to(cairo, 54, 85);
    cairo_stroke(cairo);
}

void Shuffle(cairo_t* cairo) {
    Pen(cairo, 7);
    for (const auto& [from, to] : {std::pair{30.0, 66.0}, std::pair{66.0, 30.0}}) {
        cairo_move_to(cairo, 16, from);
        cairo_line_to(cairo, 30, from);
        // Both control points share x = 48 and keep the height of their own end, so the curve
        // leaves and arrives level, in line with the straight pieces.
        cairo_curve_to(cairo, 48, from, 48, to, 66, to);
        cairo_line_to(cairo, 78, to);
        Chevron(cairo, 80, to, 0, 10);
    }
    cairo_stroke(cairo);
}

void NewGame(cairo_t* cairo) {
    Pen(cairo, 7);
    RoundedRectangle(cairo, 24, 12, 48, 72, 9);
    cairo_move_to(cairo, 48, 34);
    cairo_line_to(cairo, 48, 62);
    cairo_move_to(cairo, 34, 48);
    cairo_line_to(cairo, 62, 48);
    cairo_stroke(cairo);
}

void Settings(cairo_t* cairo) {
    constexpr int teeth = 8;
    constexpr double outer = 40, inner = 30, centre = Size / 2.0;
    for (int tooth = 0; tooth < teeth; ++tooth) {
        const double angle = tooth * 2 * M_PI / teeth;
        // Each tooth is four corners, up from the inner radius and back down. Teeth are about
        // 0.785 radians apart and span 0.6, leaving 0.185 of rim between them. The first line_to
        // acts as a move, because the path is still empty.
        for (const auto& [offset, radius] :
             {std::pair{-0.3, inner}, std::pair{-0.19, outer}, std::pair{0.19, outer}, std::pair{0.3, inner}})
            cairo_line_to(cairo, centre + radius * std::cos(angle + offset),
                          centre + radius * std::sin(angle + offset));
    }
    cairo_close_path(cairo);
    cairo_new_sub_path(cairo);
    cairo_arc(cairo, centre, centre, 13, 0, 2 * M_PI);
    // The even-odd rule turns the inner circle into a hole whichever way it was drawn.
    cairo_set_fill_rule(cairo, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_source_rgb(cairo, 1, 1, 1);
    cairo_fill(cairo);
}

void Autocomplete(cairo_t* cairo) {
    Pen(cairo, 9);
    cairo_move_to(cairo, 20, 78);
    cairo_line_to(cairo, 58, 40);
    cairo_stroke(cairo);
    FillStar(cairo, 70, 26, 16, 4);
    FillStar(cairo, 40, 20, 8, 4);
    FillStar(cairo, 80, 56, 8, 4);
}

void Daily(cairo_t* cairo) {
    Pen(cairo, 7);
    RoundedRectangle(cairo, 16, 22, 64, 60, 10);
    cairo_move_to(cairo, 16, 40);
    cairo_line_to(cairo, 80, 40);
    cairo_move_to(cairo, 34, 14);
    cairo_line_to(cairo, 34, 28);
    cairo_move_to(cairo, 62, 14);
    cairo_line_to(cairo, 62, 28);
    cairo_stroke(cairo);
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Starts each dot afresh so that no line links it to the last one; all six are then
            // filled together.
            cairo_new_sub_path(cairo);
            cairo_arc(cairo, 34 + column * 14, 54 + row * 14, 4, 0, 2 * M_PI);
        }
    }
    cairo_fill(cairo);
}

} // namespace

Assets Icons() {
    const struct {
        const char* name;
        void (*draw)(cairo_t*);
    } icons[] = {{"Undo", Undo},       {"Hint", Hint},         {"Shuffle", Shuffle},
                 {"NewGame", NewGame}, {"Settings", Settings}, {"Autocomplete", Autocomplete},
                 {"Daily", Daily},     {"Back", Back}};
    Assets assets;
    for (const auto& icon : icons)
        assets.push_back(Picture(std::string("Generated/Icons/") + icon.name, Size, Size, icon.draw));
    return assets;
}

} // namespace AssetGen
