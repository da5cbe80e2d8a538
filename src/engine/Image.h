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

    // The generated pictures' fast form (lib/PixelFile.h), PNG, JPEG and the other formats SDL_image reads;
    // none (with a warning) when the bytes are no picture.
    static std::optional<Image> Decode(std::span<const std::byte> bytes);
    // Width and height from a file's first bytes (HeaderBytes suffice), for the fast form and PNG; none for
    // other formats or bytes that are no such header.
    static constexpr size_t HeaderBytes = 24;
    struct Size {
        int Width = 0;
        int Height = 0;
    };
    static std::optional<Size> ReadSize(std::span<const std::byte> header);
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
