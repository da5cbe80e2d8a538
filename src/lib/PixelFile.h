#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace Lib {

// The generated pictures' fast-loading form: a small header (a signature, the width and the height) and the
// picture's straight-alpha RGBA rows from the top, LZ4-compressed. It loads many times faster than a PNG, whose
// inflate and row filters dominate the game's start-up.
namespace PixelFile {

constexpr size_t HeaderBytes = 16;

struct Size {
    int Width = 0;
    int Height = 0;
};

// rgba holds width * height * 4 bytes.
std::string Encode(int width, int height, std::span<const uint8_t> rgba);
// The size from the first HeaderBytes of a file; none when they are not this form's header.
std::optional<Size> ReadSize(std::span<const std::byte> header);
// Fills rgba (the header's width * height * 4 bytes); false when the file is not this form, is truncated or
// corrupt, or its size differs.
bool Decode(std::span<const std::byte> file, std::span<uint8_t> rgba);

} // namespace PixelFile
} // namespace Lib
