#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>

#include "Asset.h"

namespace AssetGen {

struct Rgb {
    double R = 0;
    double G = 0;
    double B = 0;
};

// 0xRRGGBB.
Rgb Hex(uint32_t rgb);
Rgb Mix(Rgb from, Rgb to, double amount);
void SetColor(cairo_t* cairo, Rgb color, double alpha = 1);

void RoundedRectangle(cairo_t* cairo, double x, double y, double width, double height, double radius);

enum class Font { Sans, SansCondensed, Serif };
// Text whose ink box is centred on (x, y).
void CenteredText(cairo_t* cairo, const std::string& text, double x, double y, double size, Font font);

// Draws in design units; a picture rendered at scale s is (width * s) x (height * s) pixels.
using Drawing = std::function<void(cairo_t* cairo)>;

// A PNG of width x height design units drawn at the given scale onto a transparent picture, and beside it the
// same pixels in the game's fast-loading form (".pixels", see lib/PixelFile.h).
Asset Picture(std::string name, int width, int height, Drawing drawing, double scale = 1);

// Adds a fine, fixed-seed brightness noise to every opaque pixel so flat colours read as cloth or paper.
void AddGrain(cairo_surface_t* surface, int strength, uint32_t seed);

} // namespace AssetGen
