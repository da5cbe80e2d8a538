/*
 * Checks the picture file format by encoding RGBA pixels and reading them back, then by handing
 * over files that are damaged or of another size. The size can be read from the header alone;
 * decoding fills a buffer that the caller has already sized.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "lib/PixelFile.h"

namespace PixelFile = Lib::PixelFile;

namespace {

// A view without a copy, so the string must outlive the span; the tests pass named strings.
std::span<const std::byte> Bytes(const std::string& text) { return std::as_bytes(std::span(text)); }

std::vector<uint8_t> Picture(int width, int height) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    // The values run 0, 1, 2, 4, 5, 7 and so on, so swapped channels or shifted rows would show.
    for (size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = static_cast<uint8_t>(i * 7 / 5);
    return rgba;
}

} // namespace

TEST(PixelFileTest, KeepsEveryPixelAndTellsTheSizeFromTheHeader) {
    const auto rgba = Picture(5, 3);
    const std::string file = PixelFile::Encode(5, 3, rgba);
    // Passing just the header shows that the size needs no pixel data.
    const auto size = PixelFile::ReadSize(Bytes(file).first(PixelFile::HeaderBytes));
    ASSERT_TRUE(size);
    EXPECT_EQ(size->Width, 5);
    EXPECT_EQ(size->Height, 3);
    std::vector<uint8_t> decoded(rgba.size());
    ASSERT_TRUE(PixelFile::Decode(Bytes(file), decoded));
    EXPECT_EQ(decoded, rgba);
}

TEST(PixelFileTest, RefusesWhatIsNotAWholePictureOfTheExpectedSize) {
    const auto rgba = Picture(16, 16);
    const std::string file = PixelFile::Encode(16, 16, rgba);
    // LZ4 carries no checksum: what it catches are lengths that do not add up.
    std::string corrupt = file.substr(0, PixelFile::HeaderBytes) + std::string(64, static_cast<char>(0xFF));
    std::string otherSignature = file;
    otherSignature[0] = 'X';
    std::string zeroWidth = file;
    // The width occupies bytes 8 to 11 of the header.
    zeroWidth.replace(8, 4, std::string(4, '\0'));
    // Here bytes is the length of the target buffer, which tells Decode how large a picture to
    // expect. The last case is one pixel short.
    const struct {
        const char* what;
        std::string file;
        size_t bytes;
    } cases[] = {
        {"truncated", file.substr(0, file.size() - 1), rgba.size()},
        {"header only", file.substr(0, PixelFile::HeaderBytes), rgba.size()},
        {"corrupt lengths", corrupt, rgba.size()},
        {"another signature", otherSignature, rgba.size()},
        {"zero width", zeroWidth, rgba.size()},
        {"another size", file, rgba.size() - 4},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> decoded(c.bytes);
        EXPECT_FALSE(PixelFile::Decode(Bytes(c.file), decoded)) << c.what;
    }
    EXPECT_FALSE(PixelFile::ReadSize(Bytes(otherSignature)));
    // One byte less than a header must be refused, not read past its end.
    EXPECT_FALSE(PixelFile::ReadSize(Bytes(file).first(PixelFile::HeaderBytes - 1)));
}
