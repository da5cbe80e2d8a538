/*
 * Paints the square table backgrounds in layers on a 1024-unit canvas: a lit base colour, an
 * optional decoration, grain, then darkened edges. Tables walks a list of names, colours and
 * decorations and turns each row into a full picture and a smaller preview that share one drawing.
 * The decorations use fixed random seeds, so their layout repeats from run to run.
 */
#include "Tables.h"

#include <cmath>
#include <random>
#include <string>

#include "Canvas.h"
#include "Motifs.h"

namespace AssetGen {
namespace {

constexpr int Size = 1024;
constexpr double Centre = Size / 2.0;
constexpr int PreviewSize = 256;

using Decoration = void (*)(cairo_t* cairo);

void Felt(cairo_t* cairo, Rgb base) {
    // The light sits a little above the middle, at y 460.8 instead of 512.
    cairo_pattern_t* light = cairo_pattern_create_radial(Centre, Centre * 0.9, 0, Centre, Centre, Size * 0.75);
    const Rgb centre = Mix(base, Hex(0xFFFFFF), 0.1);
    cairo_pattern_add_color_stop_rgb(light, 0, centre.R, centre.G, centre.B);
    cairo_pattern_add_color_stop_rgb(light, 1, base.R, base.G, base.B);
    cairo_set_source(cairo, light);
    cairo_paint(cairo);
    cairo_pattern_destroy(light);
}

void Vignette(cairo_t* cairo) {
    // Clear out to a radius of about 307, then darker towards 737. The corners lie about 724 from
    // the centre, so they come close to the full 0.42.
    cairo_pattern_t* shade = cairo_pattern_create_radial(Centre, Centre, Size * 0.3, Centre, Centre, Size * 0.72);
    cairo_pattern_add_color_stop_rgba(shade, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0, 0.42);
    cairo_set_source(cairo, shade);
    cairo_paint(cairo);
    cairo_pattern_destroy(shade);
}

void Planks(cairo_t* cairo) {
    constexpr double plank = 128;
    const uint32_t tones[] = {0x8A5A33, 0x7E5030, 0x93623A, 0x84562F};
    std::mt19937 random(7);
    std::uniform_real_distribution<double> phase(0, 2 * M_PI);
    // 1024 / 128 gives 8 planks, so the four tones repeat twice.
    for (int row = 0; row < Size / plank; ++row) {
        const double top = row * plank;
        const Rgb tone = Hex(tones[row % 4]);
        SetColor(cairo, tone);
        cairo_rectangle(cairo, 0, top, Size, plank);
        cairo_fill(cairo);
        cairo_set_line_width(cairo, 1.6);
        for (int line = 0; line < 16; ++line) {
            // The 16 lines run from 6 to 122 within the plank, about 7.7 apart, and the small
            // waves keep them inside it.
            const double y = top + 6 + line * (plank - 12) / 15, start = phase(random);
            const double wave = 1.5 + line % 3;
            // Whole waves across the width, so the grain meets itself when the picture is tiled.
            const double frequency = 2 * M_PI * (2 + line % 4) / Size;
            // The step of 8 divides 1024, so the last point lands exactly on the right edge. With
            // a step that doesn't, the grain would stop short.
            for (int x = 0; x <= Size; x += 8) {
                const double py = y + wave * std::sin(x * frequency + start);
                x == 0 ? cairo_move_to(cairo, x, py) : cairo_line_to(cairo, x, py);
            }
            SetColor(cairo, Mix(tone, Hex(line % 2 ? 0x3B2412 : 0xC08A5A), 0.35), 0.5);
            cairo_stroke(cairo);
        }
        // The dark seam goes on after the grain lines and covers the plank's top 2.5 units.
        SetColor(cairo, Hex(0x2A1709), 0.7);
        cairo_rectangle(cairo, 0, top, Size, 2.5);
        cairo_fill(cairo);
    }
}

void Snowfall(cairo_t* cairo) {
    std::mt19937 random(16);
    std::uniform_real_distribution<double> place(0, Size);
    SetColor(cairo, Hex(0xFFFFFF), 0.07);
    for (int flake = 0; flake < 60; ++flake)
        StrokeSnowflake(cairo, place(random), place(random), 14 + flake % 4 * 6);
}

void Sparkles(cairo_t* cairo) {
    std::mt19937 random(17);
    std::uniform_real_distribution<double> place(0, Size);
    SetColor(cairo, Hex(0xF2D16B), 0.12);
    // Sizes cycle through 5, 8, 11, 14 and 17, and the last argument alternates between 4 and 5.
    for (int star = 0; star < 90; ++star)
        FillStar(cairo, place(random), place(random), 5 + star % 5 * 3, star % 2 ? 5 : 4);
}

void DrawTable(cairo_t* cairo, Rgb base, Decoration decoration, uint32_t seed) {
    Felt(cairo, base);
    if (decoration)
        decoration(cairo);
    // The vignette comes after the grain so that it darkens the grain along with everything else.
    AddGrain(cairo_get_target(cairo), 5, seed);
    Vignette(cairo);
}

} // namespace

Assets Tables() {
    const struct {
        const char* name;
        uint32_t base;
        Decoration decoration;
    } tables[] = {{"Green", 0x1F6B3A, nullptr},         {"Blue", 0x1C4A7A, nullptr},
                  {"Red", 0x7A1F2B, nullptr},           {"Wood", 0x84562F, Planks},
                  {"16_Christmas", 0x17553A, Snowfall}, {"17_NewYear", 0x141E3C, Sparkles}};
    Assets assets;
    // Each table gets its own grain seed by position, so inserting a row changes the seed of every
    // table after it.
    uint32_t seed = 1;
    for (const auto& table : tables) {
        const std::string name = std::string("Generated/Tables/TableBackground_") + table.name;
        // Everything is captured by value, since the drawing is stored in the asset call's
        // argument and must not depend on loop variables that change.
        const Drawing drawing = [base = Hex(table.base), decoration = table.decoration, seed](cairo_t* cairo) {
            DrawTable(cairo, base, decoration, seed);
        };
        assets.push_back(Picture(name, Size, Size, drawing));
        // The cast matters: 256 / 1024 in integers would be 0 instead of the scale 0.25.
        assets.push_back(Picture(name + "_Preview", Size, Size, drawing, static_cast<double>(PreviewSize) / Size));
        ++seed;
    }
    return assets;
}

} // namespace AssetGen
