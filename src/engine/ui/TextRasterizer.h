#pragma once

#include <cstdint>
#include <string_view>

#include "engine/Image.h"
#include "engine/Vector.h"

namespace Engine::UI {

class Font;

// Lays rich text out in lines (broken at spaces to fit wrapWidth pixels when it is above 0, and at every line
// break) and draws it with SDL_ttf: white, its alpha the glyphs' coverage, so a tint gives it any colour.
// alignment places each line: 0 left, 0.5 centred, 1 right.
class TextRasterizer {
public:
    // The pixels the text covers.
    static Vector2 Measure(std::string_view richText, const Font& font, int pixelSize, float wrapWidth);
    // A picture of the measured size (empty for no text or no font).
    static Image Rasterize(std::string_view richText, const Font& font, int pixelSize, float wrapWidth,
                           float alignment);
    // How many pictures Rasterize has drawn in this process, for tests and benchmarks.
    static int64_t Rasterizations();
};

} // namespace Engine::UI
