/*
 * Turns encoded pictures into tightly packed RGBA bytes, four to a pixel with no padding between
 * rows, and writes them back as PNG. Load reads a file and passes its bytes to Decode, which tries
 * the PixelFile form first and leaves the rest to SDL_image. ReadSize gets the dimensions from the
 * leading bytes without decoding. Failed loads, decodes and saves are logged and reported as an
 * empty optional or false.
 */
#include "engine/Image.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

#include "engine/Log.h"
#include "lib/PixelFile.h"

namespace Engine {
namespace {

// RGBA in memory on every byte order.
constexpr Uint32 RgbaFormat = SDL_PIXELFORMAT_RGBA32;

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePointer = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

} // namespace

// The width is widened to size_t before multiplying, so a large picture's byte count does not
// overflow int. Sides must not be negative: converted, they would ask for an enormous buffer.
Image::Image(int width, int height, Color32 fill)
    : width(width), height(height), pixels(static_cast<size_t>(width) * height * 4) {
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = fill.R;
        pixels[i + 1] = fill.G;
        pixels[i + 2] = fill.B;
        pixels[i + 3] = fill.A;
    }
}

std::optional<Image> Image::Decode(std::span<const std::byte> bytes) {
    if (const auto size = Lib::PixelFile::ReadSize(bytes)) {
        // Not through the filling constructor: the pixels are written once, by the decoder.
        Image image;
        image.width = size->Width;
        image.height = size->Height;
        image.pixels.resize(static_cast<size_t>(size->Width) * size->Height * 4);
        if (!Lib::PixelFile::Decode(bytes, image.pixels)) {
            Log::Warning("A picture in the fast form is truncated or corrupt");
            return std::nullopt;
        }
        return image;
    }
    // The stream reads the caller's bytes in place, and the 1 below makes IMG_Load_RW close it
    // even when loading fails. Empty input gives no stream and so ends in the warning.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    const SurfacePointer decoded(stream ? IMG_Load_RW(stream, 1) : nullptr);
    const SurfacePointer converted(decoded ? SDL_ConvertSurfaceFormat(decoded.get(), RgbaFormat, 0) : nullptr);
    if (!converted) {
        Log::Warning(std::string("An image could not be decoded: ") + IMG_GetError());
        return std::nullopt;
    }
    Image image(converted->w, converted->h);
    const size_t rowBytes = static_cast<size_t>(image.width) * 4;
    // Row by row, since SDL may pad a surface's rows (pitch) while the image's rows follow each
    // other directly.
    for (int row = 0; row < image.height; ++row)
        std::memcpy(image.pixels.data() + row * rowBytes,
                    static_cast<const uint8_t*>(converted->pixels) + static_cast<size_t>(row) * converted->pitch,
                    rowBytes);
    return image;
}

std::optional<Image::Size> Image::ReadSize(std::span<const std::byte> header) {
    if (const auto size = Lib::PixelFile::ReadSize(header))
        return Size{size->Width, size->Height};
    // A PNG starts with its signature and then the IHDR chunk: length, type, big-endian width and height.
    constexpr uint8_t PngStart[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    if (header.size() < HeaderBytes || std::memcmp(header.data(), PngStart, sizeof PngStart) != 0)
        return std::nullopt;
    const auto bigEndian = [&](size_t at) {
        uint32_t value = 0;
        for (size_t i = at; i < at + 4; ++i)
            value = (value << 8) | static_cast<uint32_t>(header[i]);
        return value;
    };
    // The width follows the 8-byte signature, the 4-byte length and the 4-byte type, hence offset
    // 16. Bytes 0, 0, 2, 128 there give 2 * 256 + 128 = 640.
    const uint32_t width = bigEndian(16), height = bigEndian(20);
    // Larger sides are no picture of ours, and a texture of such a size would be a huge allocation.
    constexpr uint32_t MaxSide = 16384;
    // Checked while still unsigned: a value above the int range could turn negative in the casts
    // below.
    if (width == 0 || height == 0 || width > MaxSide || height > MaxSide)
        return std::nullopt;
    return Size{static_cast<int>(width), static_cast<int>(height)};
}

std::optional<Image> Image::Load(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::error_code error;
    if (!file) {
        Log::Warning("An image could not be read: " + path.string());
        return std::nullopt;
    }
    // Read in one go: the atlases are megabytes.
    const auto size = std::filesystem::file_size(path, error);
    std::vector<char> bytes(error ? 0 : static_cast<size_t>(size));
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Only the bytes really read are decoded; if the size was unavailable, that is none, and
    // Decode reports the failure.
    bytes.resize(static_cast<size_t>(file.gcount()));
    return Decode(std::as_bytes(std::span(bytes)));
}

bool Image::SavePng(const std::filesystem::path& path) const {
    // The surface borrows the pixels rather than copying them, and freeing it leaves them alone.
    // SDL asks for a mutable pointer, though saving only reads.
    const SurfacePointer surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels.data()), width, height,
                                                                    32, width * 4, RgbaFormat));
    if (!surface || IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        Log::Warning("The picture could not be written to " + path.string() + ": " + IMG_GetError());
        return false;
    }
    return true;
}

Color32 Image::GetPixel(int x, int y) const {
    // With a width of 10, pixel (2, 1) starts at byte (1 * 10 + 2) * 4 = 48. Coordinates must lie
    // inside the picture.
    const uint8_t* pixel = pixels.data() + (static_cast<size_t>(y) * width + x) * 4;
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

void Image::SetPixel(int x, int y, Color32 color) {
    uint8_t* pixel = pixels.data() + (static_cast<size_t>(y) * width + x) * 4;
    pixel[0] = color.R;
    pixel[1] = color.G;
    pixel[2] = color.B;
    pixel[3] = color.A;
}

} // namespace Engine
