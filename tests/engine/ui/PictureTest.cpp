/*
 * Renders small canvases to an image and checks single pixels or counts of pixels against the
 * colours expected there. The first test runs a frame and draws a button, text and a filled image
 * together; the second maps part of a texture onto two rects, one of them tinted. Coordinates
 * passed to At count from the bottom-left, as the rects do.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "CanvasScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace {

using Engine::Color32;

struct PictureTest : testing::Test, CanvasScene {};

// Allows a difference of up to 3 per channel, which absorbs the rounding of float colours such as
// 0.9 x 255 = 229.5. Alpha is not compared.
bool IsNear(Color32 a, Color32 b) {
    return std::abs(a.R - b.R) < 4 && std::abs(a.G - b.G) < 4 && std::abs(a.B - b.B) < 4;
}

// A small screen drawn through the headless backend and saved, so a person can look at it too.
TEST_F(PictureTest, ButtonLabelAndImageShowWhereTheirRectsAre) {
    // Added first, so the siblings that follow are drawn over it.
    AddImage("background", Root(), 0, 0, Width, Height, {0.9f, 0.9f, 0.8f, 1});
    auto& buttonImage = AddImage("button", Root(), 40, 40, 160, 60, {0.1f, 0.3f, 0.8f, 1});
    buttonImage.Object().AddComponent<Engine::UI::Button>().TargetGraphic = &buttonImage;
    // The zero rect is only a start: Stretch makes the caption follow the button's rect.
    auto& caption = Add("caption", buttonImage.Object(), 0, 0, 0, 0);
    caption.Stretch();
    auto& captionLabel = caption.Object().AddComponent<Engine::UI::Label>();
    captionLabel.SetText("Play");
    captionLabel.SetAlignment(Engine::UI::TextAnchor::MiddleCenter);
    auto& title = Add("title", Root(), 40, 200, 320, 60).Object().AddComponent<Engine::UI::Label>();
    title.SetText("Klondike <mspace=0.7em>1,234");
    title.SetFontSize(32);
    title.Color = {0.1f, 0.1f, 0.1f, 1};
    auto& progress = AddImage("progress", Root(), 260, 40, 80, 80, {0.9f, 0.1f, 0.1f, 1});
    progress.Type = Engine::UI::Image::ImageType::Filled;
    progress.FillAmount = 0.75f;
    progress.FillOrigin = Engine::UI::Image::Origin::Top;

    loop.RunFrames(1);
    const Engine::Image frame = Render();
    ASSERT_TRUE(frame.SavePng(std::filesystem::current_path() / "CanvasPicture.png"));

    // The float colours above times 255, rounded: 0.9 gives 230, 0.8 gives 204, 0.3 gives 77 and
    // 0.1 gives 26.
    const Color32 background{230, 230, 204, 255};
    const Color32 blue{26, 77, 204, 255};
    const Color32 red{230, 26, 26, 255};
    EXPECT_TRUE(IsNear(At(frame, 5, 5), background));
    // The button covers x 40 to 200 and y 40 to 100, so these points lie just inside two opposite
    // corners and the one at x 39 just outside.
    EXPECT_TRUE(IsNear(At(frame, 45, 45), blue));
    EXPECT_TRUE(IsNear(At(frame, 195, 95), blue));
    EXPECT_TRUE(IsNear(At(frame, 39, 45), background));
    // The pie: three quarters clockwise from the top leave the top-left quarter empty.
    EXPECT_TRUE(IsNear(At(frame, 320, 100), red)) << "top right";
    EXPECT_TRUE(IsNear(At(frame, 320, 60), red)) << "bottom right";
    EXPECT_TRUE(IsNear(At(frame, 280, 60), red)) << "bottom left";
    EXPECT_TRUE(IsNear(At(frame, 280, 100), background)) << "top left";

    int captionPixels = 0;
    // The button's blue has a red channel of 26, so a value above 128 can only come from the white
    // caption.
    for (int y = 40; y < 100; ++y)
        for (int x = 40; x < 200; ++x)
            captionPixels += At(frame, x, y).R > 128;
    EXPECT_GT(captionPixels, 30) << "white text on the blue button";
    int titlePixels = 0;
    for (int y = 200; y < 260; ++y)
        for (int x = 40; x < 360; ++x)
            titlePixels += At(frame, x, y).R < 64;
    EXPECT_GT(titlePixels, 100) << "dark text on the light background";
}

TEST_F(PictureTest, SpriteStretchesItsPartOfTheTextureOverTheRect) {
    // A 4 x 2 texture: its left half red over green, its right half blue over white. The sprite takes the right
    // half (sprite rects count from the texture's bottom-left corner).
    Engine::Image pixels(4, 2);
    for (int x = 0; x < 4; ++x) {
        // Row 0 of an Image is its top row: this blue is found at the upper y 130 below, and the
        // white of row 1 at y 110.
        pixels.SetPixel(x, 0, x < 2 ? Color32{255, 0, 0, 255} : Color32{0, 0, 255, 255});
        pixels.SetPixel(x, 1, x < 2 ? Color32{0, 255, 0, 255} : Color32{255, 255, 255, 255});
    }
    auto& image = AddImage("sprite", Root(), 100, 100, 40, 40, {1, 1, 1, 1});
    image.Sprite = Engine::Sprite{Engine::Texture::FromImage(pixels), {2, 0, 2, 2}};
    // The image's colour multiplies the sprite: white times {1, 0, 0} gives pure red, while the
    // white image above leaves the texture's colours as they are.
    auto& tinted = AddImage("tinted", Root(), 200, 100, 40, 40, {1, 0, 0, 1});
    tinted.Sprite = image.Sprite;
    const Engine::Image frame = Render();
    EXPECT_EQ(At(frame, 110, 130), (Color32{0, 0, 255, 255})) << "top";
    EXPECT_EQ(At(frame, 130, 110), (Color32{255, 255, 255, 255})) << "bottom";
    EXPECT_EQ(At(frame, 99, 110), (Color32{0, 0, 0, 255})) << "outside";
    EXPECT_EQ(At(frame, 210, 110), (Color32{255, 0, 0, 255})) << "white tinted red";
}

} // namespace
