/*
 * Decodes the pictures named in the manifest from their .png and .pixels forms and compares the
 * two in size, then byte by byte.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "engine/Image.h"
#include "engine/Resources.h"

namespace {

// A missing file gives nullopt, which the test's ASSERT turns into a failure under the picture's
// name.
std::optional<Engine::Image> Decoded(const std::string& name, std::string_view extension) {
    const std::string_view extensions[] = {extension};
    const auto bytes = Engine::Resources::LoadBytes(name, extensions);
    return bytes ? Engine::Image::Decode(std::as_bytes(std::span(bytes->data(), bytes->size()))) : std::nullopt;
}

} // namespace

// The game loads the fast form where the PNG is beside it; both must show the very same pixels.
TEST(FastPictureFormTest, EveryGeneratedPictureHoldsThePngsPixels) {
    const auto manifest = Engine::Resources::LoadJson("Generated/Manifest");
    ASSERT_TRUE(manifest);
    size_t pictures = 0;
    for (const auto& [kind, names] : manifest->items()) {
        if (kind == "Sounds")
            continue;
        for (const std::string name : names) {
            SCOPED_TRACE(name);
            const auto png = Decoded(name, ".png");
            const auto fast = Decoded(name, ".pixels");
            ASSERT_TRUE(png && fast);
            // Sizes come first because memcmp reads the PNG's byte count from both buffers and
            // would run past a smaller one.
            ASSERT_EQ(fast->Width(), png->Width());
            ASSERT_EQ(fast->Height(), png->Height());
            EXPECT_EQ(std::memcmp(fast->Data(), png->Data(), static_cast<size_t>(png->Width()) * png->Height() * 4), 0);
            ++pictures;
        }
    }
    // Without this an empty manifest would pass.
    EXPECT_GT(pictures, 40u);
}
