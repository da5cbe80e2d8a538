#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "engine/Color.h"

namespace Engine {

// A picture in memory: 8-bit RGBA pixels, rows from the top, as image files hold them. Decoding and PNG
// writing need no display.
class Image {
public:
    Image() = default;
    Image(int width, int height, Color32 fill = {});

    // PNG, JPEG and the other formats SDL_image reads; none (with a warning) when the bytes are no picture.
    static std::optional<Image> Decode(std::span<const std::byte> bytes);
    static std::optional<Image> Load(const std::filesystem::path& path);
    // False, with a warning, when the file cannot be written.
    bool SavePng(const std::filesystem::path& path) const;

    int Width() const { return width; }
    int Height() const { return height; }
    // x from the left, y from the top; the pixel must lie inside the picture.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 color);
    // Width() * Height() * 4 bytes.
    const uint8_t* Data() const { return pixels.data(); }
    uint8_t* Data() { return pixels.data(); }

private:
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

} // namespace Engine
