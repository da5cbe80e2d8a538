#pragma once

#include <cairo.h>

namespace AssetGen {

// Small festive shapes shared by the seasonal backs and tables, in the current source.
void StrokeSnowflake(cairo_t* cairo, double x, double y, double radius);
void FillStar(cairo_t* cairo, double x, double y, double radius, int points = 5);

} // namespace AssetGen
