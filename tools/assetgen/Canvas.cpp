/*
 * Supplies the shared drawing helpers and turns a drawing function into an asset that can write
 * itself to disk. Picture wraps the drawing in a closure; when Write is called, it creates a
 * surface, draws on it through a scaled context, then saves the pixels as a PNG and as a pixel
 * file. Each call owns its surface and context, so writes on several threads share neither. The
 * path, text and colour helpers act on the caller's context, while AddGrain changes the surface's
 * pixels directly.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <random>
#include <vector>

#include "lib/PixelFile.h"

namespace AssetGen {
namespace {

const char* FamilyOf(Font font) {
    switch (font) {
    case Font::Sans: return "DejaVu Sans";
    case Font::SansCondensed: return "DejaVu Sans Condensed";
    case Font::Serif: return "DejaVu Serif";
    }
    // Reached only by a value outside the enumerators above.
    return "DejaVu Sans";
}

struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
    void operator()(cairo_t* cairo) const { cairo_destroy(cairo); }
};

// Straight-alpha RGBA rows, unpremultiplied as cairo's PNG writer does, so both files hold the same pixels.
bool WritePixelFile(cairo_surface_t* surface, const std::filesystem::path& file) {
    // Pending drawing must reach the memory before it is read directly.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    uint8_t* out = rgba.data();
    for (int y = 0; y < height; ++y) {
        // Rows are a stride apart in bytes. Each pixel is a native 32-bit value with alpha in the
        // top byte, so the shifts below do not depend on byte order.
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x, out += 4) {
            const uint32_t pixel = row[x];
            const uint32_t alpha = pixel >> 24;
            // A fully transparent pixel has no colour to recover, and the division below would be
            // by zero.
            if (alpha == 0) {
                out[0] = out[1] = out[2] = out[3] = 0;
                continue;
            }
            // Shifts of 16, 8 and 0 pick red, green and blue. Adding alpha / 2 rounds to nearest:
            // 64 at alpha 128 gives (16320 + 64) / 128 = 128.
            for (int channel = 0; channel < 3; ++channel)
                out[channel] = static_cast<uint8_t>((((pixel >> (16 - 8 * channel)) & 0xFF) * 255 + alpha / 2) / alpha);
            out[3] = static_cast<uint8_t>(alpha);
        }
    }
    std::ofstream stream(file, std::ios::binary);
    stream << Lib::PixelFile::Encode(width, height, rgba);
    return static_cast<bool>(stream);
}

} // namespace

Rgb Hex(uint32_t rgb) { return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0}; }

// Linear in each channel: 0 gives from, 1 gives to, and the amount is not clamped.
Rgb Mix(Rgb from, Rgb to, double amount) {
    return {from.R + (to.R - from.R) * amount, from.G + (to.G - from.G) * amount, from.B + (to.B - from.B) * amount};
}

void SetColor(cairo_t* cairo, Rgb color, double alpha) {
    cairo_set_source_rgba(cairo, color.R, color.G, color.B, alpha);
}

void RoundedRectangle(cairo_t* cairo, double x, double y, double width, double height, double radius) {
    // Limits the radius to half the shorter side, so 40 x 10 with radius 8 uses 5 and the arcs do
    // not overlap.
    const double r = std::min({radius, width / 2, height / 2});
    // Keeps the first arc from being joined to an earlier current point, while shapes already in
    // the path stay there. Cairo adds the straight sides between the arcs.
    cairo_new_sub_path(cairo);
    cairo_arc(cairo, x + width - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cairo, x + width - r, y + height - r, r, 0, M_PI / 2);
    cairo_arc(cairo, x + r, y + height - r, r, M_PI / 2, M_PI);
    cairo_arc(cairo, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cairo);
}

void CenteredText(cairo_t* cairo, const std::string& text, double x, double y, double size, Font font) {
    cairo_select_font_face(cairo, FamilyOf(font), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cairo, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cairo, text.c_str(), &extents);
    // The ink starts at the pen position plus the bearing. With x = 100, a bearing of 3 and a
    // width of 40 the pen goes to 77, and the ink spans 80 to 120.
    cairo_move_to(cairo, x - extents.x_bearing - extents.width / 2, y - extents.y_bearing - extents.height / 2);
    cairo_show_text(cairo, text.c_str());
    // Showing text leaves a current point behind it, from which the next path would otherwise
    // continue.
    cairo_new_path(cairo);
}

Asset Picture(std::string name, int width, int height, Drawing drawing, double scale) {
    auto write = [width, height, scale, drawing = std::move(drawing)](const std::filesystem::path& file) {
        // Sizes are rounded to whole pixels: 181 units at scale 1.5 are 271.5, which becomes 272.
        const std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::lround(width * scale)),
                                       static_cast<int>(std::lround(height * scale))));
        {
            // The inner scope releases the context before the surface is saved.
            const std::unique_ptr<cairo_t, ContextDeleter> cairo(cairo_create(surface.get()));
            cairo_scale(cairo.get(), scale, scale);
            drawing(cairo.get());
        }
        std::filesystem::path fast = file;
        fast.replace_extension(".pixels");
        // The pixel file is written only after the PNG succeeds, and a false result makes WriteAll
        // list the asset as failed.
        return cairo_surface_write_to_png(surface.get(), file.c_str()) == CAIRO_STATUS_SUCCESS &&
               WritePixelFile(surface.get(), fast);
    };
    return {std::move(name), ".png", std::move(write)};
}

void AddGrain(cairo_surface_t* surface, int strength, uint32_t seed) {
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    std::mt19937 random(seed);
    // The strength must not be negative, or the range would be reversed.
    std::uniform_int_distribution<int> offset(-strength, strength);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const uint32_t pixel = row[x];
            const int alpha = static_cast<int>(pixel >> 24);
            // Other pixels are skipped because their premultiplied channels must not exceed alpha.
            // They also draw no random number.
            if (alpha != 255)
                continue;
            // One offset serves all three channels, so brightness shifts rather than hue, except
            // where a channel is clamped: +4 turns 250, 254, 100 into 254, 255, 104.
            const int change = offset(random);
            uint32_t result = 0xFF000000u;
            for (const int shift : {16, 8, 0}) {
                const int channel = std::clamp(static_cast<int>((pixel >> shift) & 0xFF) + change, 0, 255);
                result |= static_cast<uint32_t>(channel) << shift;
            }
            row[x] = result;
        }
    }
    // Tells cairo that the pixels were changed behind its back, so it drops anything it cached
    // from them.
    cairo_surface_mark_dirty(surface);
}

} // namespace AssetGen
