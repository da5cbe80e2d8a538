/*
 * Checks textures that know their size at once but decode their pixels only when asked. One group
 * of tests passes its own decode function to count or spoil the decoding; the other writes picture
 * files into a temporary asset folder and loads them by name. The fixture points the asset
 * variables at that folder before a test body runs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ScopedEnv.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Texture.h"
#include "lib/PixelFile.h"

using Engine::Color32;
using Engine::Image;
using Engine::Texture;
namespace fs = std::filesystem;

namespace {

constexpr Color32 Teal{0, 128, 128, 255};
constexpr Color32 Clear{0, 0, 0, 0};

class DeferredTextureTest : public testing::Test {
protected:
    // Declared before the two variables because both are built from it.
    const fs::path assets = fs::path(Engine::Application::PersistentDataPath()) / "assets";
    const ScopedEnv assetsVariable{"SOLITAIRE_ASSETS_DIR", assets.string()};
    // Names a folder the tests do not create, so pictures come from the assets folder alone.
    const ScopedEnv generatedVariable{"SOLITAIRE_GENERATED_ASSETS_DIR", (assets / "none").string()};
    // Width and height differ, so mixing them up would show.
    const Image picture{3, 2, Teal};

    fs::path PutPng(const std::string& name) const {
        const fs::path file = assets / (name + ".png");
        // Names such as "Cards/Back" contain a folder, which has to exist before the file can be
        // written.
        fs::create_directories(file.parent_path());
        EXPECT_TRUE(picture.SavePng(file));
        return file;
    }
    fs::path PutFast(const std::string& name, Color32 colour) const {
        const fs::path file = assets / (name + ".pixels");
        fs::create_directories(file.parent_path());
        const Image image(3, 2, colour);
        // The span covers four bytes a pixel, 3 x 2 x 4 = 24. The stream is a temporary that
        // closes at the end of the statement, so the file is complete when its path is returned.
        std::ofstream(file, std::ios::binary) << Lib::PixelFile::Encode(
            3, 2, std::span(image.Data(), static_cast<size_t>(image.Width()) * image.Height() * 4));
        return file;
    }
};

} // namespace

TEST_F(DeferredTextureTest, DecodesOnFirstUseAndAgainAfterItsPixelsWereReleased) {
    int decodes = 0;
    const auto texture = Texture::Deferred(3, 2, [&] {
        ++decodes;
        return std::optional(picture);
    });
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_TRUE(texture->HasPixels());
    EXPECT_EQ(decodes, 0);
    EXPECT_EQ(texture->Pixels()->GetPixel(2, 1), Teal);
    // Asks again without a release in between; the count stays at 1 because the decoded pixels are
    // kept.
    texture->Pixels();
    EXPECT_EQ(decodes, 1);
    texture->ReleasePixels();
    EXPECT_EQ(texture->Pixels()->GetPixel(0, 0), Teal);
    EXPECT_EQ(decodes, 2);

    // Pictures made in memory cannot be decoded again, so they keep their pixels.
    const auto made = Texture::FromImage(picture);
    made->ReleasePixels();
    EXPECT_EQ(made->Pixels()->GetPixel(0, 0), Teal);
}

// Pixel (2, 1) lies outside the 2 x 2 picture, so reading it as clear shows that the wrong picture
// was replaced by one of the promised 3 x 2 size and not passed on.
TEST_F(DeferredTextureTest, PictureThatNoLongerDecodesShowsTransparentAtItsSize) {
    const struct {
        const char* what;
        std::optional<Image> decoded;
    } cases[] = {{"no picture", std::nullopt}, {"another size", Image(2, 2, Teal)}};
    for (const auto& c : cases) {
        Engine::LogCapture log;
        const auto texture = Texture::Deferred(3, 2, [&] { return c.decoded; });
        const Image* pixels = texture->Pixels();
        ASSERT_TRUE(pixels) << c.what;
        EXPECT_EQ(pixels->Width(), 3) << c.what;
        EXPECT_EQ(pixels->GetPixel(2, 1), Clear) << c.what;
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u) << c.what;
    }
}

TEST_F(DeferredTextureTest, AssetIsReadOnlyWhenFirstUsedAndTheFastFormIsPreferred) {
    const fs::path png = PutPng("Cards/Back");
    const auto fromPng = Texture::FromAsset("Cards/Back");
    ASSERT_TRUE(fromPng);
    EXPECT_EQ(fromPng->Height(), 2);
    // The size came from the header alone: the picture is read once drawn, so a file gone by then shows clear.
    fs::remove(png);
    Engine::LogCapture log;
    EXPECT_EQ(fromPng->Pixels()->GetPixel(0, 0), Clear);

    PutPng("Cards/Front");
    // Both forms exist under one name but in different colours, so the pixel read below tells
    // which was used.
    PutFast("Cards/Front", {1, 2, 3, 4});
    const auto preferred = Texture::FromAsset("Cards/Front");
    ASSERT_TRUE(preferred);
    EXPECT_EQ(preferred->Pixels()->GetPixel(1, 1), (Color32{1, 2, 3, 4}));

    // A name that gives no texture yields null and does not throw.
    EXPECT_FALSE(Texture::FromAsset("Cards/Missing"));
    EXPECT_FALSE(Texture::FromAsset("../Cards/Front"));
}
