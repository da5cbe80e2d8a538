#include "engine/Image.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

#include "engine/Log.h"

namespace Engine {
namespace {

// RGBA in memory on every byte order.
constexpr Uint32 RgbaFormat = SDL_PIXELFORMAT_RGBA32;

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePointer = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

} // namespace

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
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    const SurfacePointer decoded(stream ? IMG_Load_RW(stream, 1) : nullptr);
    const SurfacePointer converted(decoded ? SDL_ConvertSurfaceFormat(decoded.get(), RgbaFormat, 0) : nullptr);
    if (!converted) {
        Log::Warning(std::string("An image could not be decoded: ") + IMG_GetError());
        return std::nullopt;
    }
    Image image(converted->w, converted->h);
    const size_t rowBytes = static_cast<size_t>(image.width) * 4;
    for (int row = 0; row < image.height; ++row)
        std::memcpy(image.pixels.data() + row * rowBytes,
                    static_cast<const uint8_t*>(converted->pixels) + static_cast<size_t>(row) * converted->pitch,
                    rowBytes);
    return image;
}

std::optional<Image> Image::Load(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::Warning("An image could not be read: " + path.string());
        return std::nullopt;
    }
    const std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return Decode(std::as_bytes(std::span(bytes)));
}

bool Image::SavePng(const std::filesystem::path& path) const {
    const SurfacePointer surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels.data()), width, height,
                                                                    32, width * 4, RgbaFormat));
    if (!surface || IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        Log::Warning("The picture could not be written to " + path.string() + ": " + IMG_GetError());
        return false;
    }
    return true;
}

Color32 Image::GetPixel(int x, int y) const {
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
