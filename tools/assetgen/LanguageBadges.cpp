/*
 * Draws one badge per table row, a short caption on a rounded, shaded plate, and returns them as
 * picture assets.
 */
#include "LanguageBadges.h"

#include <cstdint>
#include <string>

#include "Canvas.h"

namespace AssetGen {
namespace {

constexpr int Width = 120;
constexpr int Height = 80;

struct Badge {
    const char* Code;
    const char* Caption;
    uint32_t Plate;
};

// Code ends up in the asset name and Caption on the plate, so they may differ: "zh-CN" is lettered
// "ZH".
constexpr Badge Badges[] = {
    {"en", "EN", 0x2F5D9E}, {"de", "DE", 0x3C3C3C}, {"fr", "FR", 0x2B59C3},
    {"es", "ES", 0xC8102E}, {"it", "IT", 0x1E8C45}, {"pt", "PT", 0x0B6E4F},
    {"ja", "JA", 0xBC002D}, {"ko", "KO", 0x5B3F99}, {"zh-CN", "ZH", 0xDE6A10},
};

void DrawBadge(cairo_t* cairo, const Badge& badge) {
    const Rgb plate = Hex(badge.Plate);
    const Rgb light = Mix(plate, Hex(0xFFFFFF), 0.25);
    RoundedRectangle(cairo, 2, 2, Width - 4, Height - 4, 14);
    // The shade runs from the lighter tint at the top to the plate colour at the bottom. Cairo
    // keeps its own reference to the source, so the pattern made here must still be released.
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, 0, 0, Height);
    cairo_pattern_add_color_stop_rgb(shade, 0, light.R, light.G, light.B);
    cairo_pattern_add_color_stop_rgb(shade, 1, plate.R, plate.G, plate.B);
    cairo_set_source(cairo, shade);
    cairo_fill(cairo);
    cairo_pattern_destroy(shade);
    SetColor(cairo, Hex(0xFFFFFF));
    CenteredText(cairo, badge.Caption, Width / 2.0, Height / 2.0, 40, Font::Sans);
}

} // namespace

Assets LanguageBadges() {
    Assets assets;
    for (const Badge& badge : Badges) {
        assets.push_back(Picture(std::string("Generated/Languages/Language_") + badge.Code, Width, Height,
                                 [&badge](cairo_t* cairo) { DrawBadge(cairo, badge); }));
    }
    return assets;
}

} // namespace AssetGen
