/*
 * Stores a picture as a 16-byte header followed by one LZ4 block, and reads it back. Encode emits
 * the eight signature bytes, the width, the height and then the compressed pixels. ReadSize needs
 * the header alone, so a caller can size its buffer before passing the whole file to Decode, which
 * runs the same header check again.
 */
#include "lib/PixelFile.h"

#include <lz4.h>

#include <array>
#include <cstring>
#include <limits>

namespace Lib::PixelFile {
namespace {

constexpr std::array<char, 8> Signature = {'S', 'O', 'L', 'P', 'I', 'X', '0', '1'};
// Pictures larger than this many pixels a side are no picture of ours (and would overflow LZ4's int sizes).
constexpr uint32_t MaxSide = 16384;

// Low byte first whatever the machine's byte order: 258 is written as 02 01 00 00.
void PutUint32(std::string& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// Needs at least four bytes and ignores any after them.
uint32_t GetUint32(std::span<const std::byte> bytes) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<uint32_t>(bytes[i]);
    return value;
}

// At the largest side, 16384 * 16384 * 4 is 1,073,741,824, which still fits the int that LZ4
// takes.
size_t ByteCount(Size size) { return static_cast<size_t>(size.Width) * size.Height * 4; }

} // namespace

std::string Encode(int width, int height, std::span<const uint8_t> rgba) {
    std::string out(Signature.begin(), Signature.end());
    PutUint32(out, static_cast<uint32_t>(width));
    PutUint32(out, static_cast<uint32_t>(height));
    const int sourceBytes = static_cast<int>(rgba.size());
    const size_t start = out.size();
    // Room for the worst case, as incompressible pixels grow slightly; the surplus is cut off
    // below.
    out.resize(start + LZ4_compressBound(sourceBytes));
    const int written = LZ4_compress_default(reinterpret_cast<const char*>(rgba.data()), out.data() + start,
                                             sourceBytes, static_cast<int>(out.size() - start));
    out.resize(start + written);
    return out;
}

std::optional<Size> ReadSize(std::span<const std::byte> header) {
    if (header.size() < HeaderBytes || std::memcmp(header.data(), Signature.data(), Signature.size()) != 0)
        return std::nullopt;
    const uint32_t width = GetUint32(header.subspan(8)), height = GetUint32(header.subspan(12));
    if (width == 0 || height == 0 || width > MaxSide || height > MaxSide)
        return std::nullopt;
    return Size{static_cast<int>(width), static_cast<int>(height)};
}

bool Decode(std::span<const std::byte> file, std::span<uint8_t> rgba) {
    const auto size = ReadSize(file);
    // ReadSize comes first: it proves the file holds a whole header, so the subtraction cannot
    // wrap.
    if (!size || ByteCount(*size) != rgba.size() || file.size() - HeaderBytes > std::numeric_limits<int>::max())
        return false;
    const auto compressed = file.subspan(HeaderBytes);
    const int decoded =
        LZ4_decompress_safe(reinterpret_cast<const char*>(compressed.data()), reinterpret_cast<char*>(rgba.data()),
                            static_cast<int>(compressed.size()), static_cast<int>(rgba.size()));
    // LZ4 returns a negative number for malformed input, and a block that ends early gives too few
    // bytes; both fail here.
    return decoded == static_cast<int>(rgba.size());
}

} // namespace Lib::PixelFile
