#pragma once

#include <cairo.h>

#include "Canvas.h"

namespace AssetGen {

// In the atlas's row order.
enum class Suit { Spades, Hearts, Diamonds, Clubs };
constexpr Suit AllSuits[] = {Suit::Spades, Suit::Hearts, Suit::Diamonds, Suit::Clubs};

bool IsRed(Suit suit);
Rgb InkOf(Suit suit);

// Fills the suit symbol centred on (x, y), size units tall, in the current source; upside down when flipped,
// as the lower half of a real card shows it.
void FillSuit(cairo_t* cairo, Suit suit, double x, double y, double size, bool flipped = false);

} // namespace AssetGen
