#pragma once

#include <cairo.h>

#include "Canvas.h"

namespace AssetGen {

constexpr int CardWidth = 200;
constexpr int CardHeight = 280;
constexpr double CardCornerRadius = 14;

// The card's rounded outline at the origin, inset so that the border's stroke stays inside the cell.
void CardPath(cairo_t* cairo, double inset = 0.75);
// A card of the given paper colour with a thin grey border; everything outside the rounded corners stays clear.
void FillCardBlank(cairo_t* cairo, Rgb paper);
// A soft shadow under a card drawn at the origin, for previews that show cards lying on something.
void FillCardShadow(cairo_t* cairo);

} // namespace AssetGen
