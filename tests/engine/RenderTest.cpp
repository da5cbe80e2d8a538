/*
 * Draws small scenes through a camera and compares single pixels with the colours that position,
 * depth, textures, culling and overlays should give. A typical test adds quads or sprites, calls
 * Render and reads the result with At, which takes world units with y upwards, one unit to a
 * pixel; frame.GetPixel counts from the top-left instead. Tests with several cases reload the
 * scene or swap a texture between renders. The last test needs no scene and takes an image through
 * a PNG file and back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "DrawingScene.h"
#include "engine/Graphics.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/ScreenOverlay.h"
#include "engine/SpriteRenderer.h"

namespace {

using Engine::Color32;
using Engine::GameObject;

constexpr Color32 Red{255, 0, 0, 255};
constexpr Color32 Green{0, 255, 0, 255};
constexpr Color32 Blue{0, 0, 255, 255};
constexpr Engine::Color RedQuad{1, 0, 0, 1};
constexpr Engine::Color GreenQuad{0, 1, 0, 1};

// Takes the pixels row by row with the top row first, so a literal list reads like the picture.
// The list needs at least width * height entries, as column x of row y comes from entry y * width
// + x.
std::shared_ptr<Engine::Texture> Picture(int width, int height, const std::vector<Color32>& rowsFromTop) {
    Engine::Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetPixel(x, y, rowsFromTop[y * width + x]);
    return Engine::Texture::FromImage(image);
}

struct RenderTest : testing::Test, DrawingScene {};

TEST_F(RenderTest, QuadShowsItsColourAtItsPlaceOverTheCameraBackground) {
    // The position is the lower-left corner: x covers -16 to -1 and y covers 0 to 7. So (-1, 7) is
    // the last pixel inside, while (0, 0), (-16, 8) and (-17, 0) each lie one step outside.
    AddQuad("quad", {-16, 0, 0}, 16, 8, RedQuad);
    Render();
    EXPECT_EQ(At(-16, 0), Red);
    EXPECT_EQ(At(-1, 7), Red);
    EXPECT_EQ(At(0, 0), Background);
    EXPECT_EQ(At(-16, 8), Background);
    EXPECT_EQ(At(-17, 0), Background);
}

TEST_F(RenderTest, NearerQuadCoversFartherWhateverTheOrderTheyWereMade) {
    for (const bool nearFirst : {true, false}) {
        scene.Load([&] { AddCamera(); });
        if (nearFirst)
            AddQuad("near", {0, 0, -1}, 8, 8, RedQuad);
        AddQuad("far", {0, 0, 0}, 8, 8, GreenQuad);
        if (!nearFirst)
            AddQuad("near", {0, 0, -1}, 8, 8, RedQuad);
        Render();
        EXPECT_EQ(At(4, 4), Red) << "near made first: " << nearFirst;
    }
}

TEST_F(RenderTest, DepthIsTheWorldZThroughTheParents) {
    GameObject& lifted = GameObject::Create("lifted");
    // The card's world z is 495 - 500 = -5. Its local z taken alone would put it far behind the
    // camera, where it would not be drawn.
    lifted.LocalPosition = {0, 0, 495};
    // Local z -500 under a parent at 495: nearer than the quad at world z 0.
    AddQuad("card", {0, 0, -500}, 8, 8, RedQuad, &lifted);
    AddQuad("table", {0, 0, 0}, 8, 8, GreenQuad);
    Render();
    EXPECT_EQ(At(2, 2), Red);
}

TEST_F(RenderTest, WhatLiesBehindTheCameraIsNotDrawn) {
    AddQuad("behind", {0, 0, -11}, 8, 8, RedQuad);
    Render();
    EXPECT_EQ(At(2, 2), Background);
}

TEST_F(RenderTest, SpriteSitsOnItsPivotAndShowsItsRectOfTheTexture) {
    // Left texel red, right texel blue; the sprite takes only the right one, 4 pixels a unit.
    const auto texture = Picture(2, 1, {Red, Blue});
    // One texel at 1 pixel a unit, scaled by 4, gives a square of 4 by 4 frame pixels placed by
    // the pivot. Pivot (0, 0) covers 0 to 3 on both axes, (1, 1) covers -4 to -1 and (0.5, 0.5)
    // covers -2 to 1, so x = 2 is just outside.
    const struct {
        Engine::Vector2 Pivot;
        int InsideX, InsideY, OutsideX, OutsideY;
    } cases[] = {
        {{0, 0}, 0, 0, -1, -1},
        {{1, 1}, -1, -1, 0, 0},
        {{0.5f, 0.5f}, 1, -2, 2, 0},
    };
    for (const auto& c : cases) {
        scene.Load([&] { AddCamera(); });
        GameObject& object = GameObject::Create("sprite");
        object.LocalScale = {4, 4, 1};
        auto& renderer = object.AddComponent<Engine::SpriteRenderer>();
        renderer.Sprite = {texture, {1, 0, 1, 1}, c.Pivot, 1};
        Render();
        EXPECT_EQ(At(c.InsideX, c.InsideY), Blue) << c.Pivot.X << "," << c.Pivot.Y;
        EXPECT_EQ(At(c.OutsideX, c.OutsideY), Background) << c.Pivot.X << "," << c.Pivot.Y;
    }
}

TEST_F(RenderTest, MeshTextureCoordinatesStartAtTheTexturesBottomLeft) {
    // Upper half red, lower half blue.
    auto& quad = AddQuad("quad", {0, 0, 0}, 8, 8, {1, 1, 1, 1});
    quad.Texture = Picture(1, 4, {Red, Red, Blue, Blue});
    // v = 0 belongs to the quad's bottom edge. Row 1 of 8 samples near v = 1.5 / 8 = 0.19, in the
    // blue half, and row 6 near 6.5 / 8 = 0.81, in the red half.
    quad.Mesh.Uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    Render();
    EXPECT_EQ(At(4, 1), Blue);
    EXPECT_EQ(At(4, 6), Red);
}

TEST_F(RenderTest, VertexColoursAreTintedByTheRendererColour) {
    auto& quad = AddQuad("quad", {0, 0, 0}, 8, 8, {1, 1, 1, 1});
    quad.Color = {0, 1, 0, 1};
    Render();
    EXPECT_EQ(At(4, 4), Green);
}

TEST_F(RenderTest, MeshWhoseListsDoNotMatchIsLeftOutWithOneWarning) {
    auto& quad = AddQuad("broken", {0, 0, 0}, 8, 8, RedQuad);
    // The quad's four corners have the indices 0 to 3, so 9 points at none of them, and a single
    // extra index also leaves the last triangle incomplete.
    quad.Mesh.Triangles.push_back(9);
    Engine::LogCapture log;
    Render();
    Render();
    EXPECT_EQ(At(4, 4), Background);
    EXPECT_EQ(log.Count("'broken'"), 1u);
}

TEST_F(RenderTest, CameraDrawsIntoItsRenderTextureThatAnotherCameraShows) {
    const auto target = Engine::RenderTexture::Create(8, 8);
    GameObject& offscreenObject = GameObject::Create("RenderCamera");
    offscreenObject.LocalPosition = {1000, 0, -10};
    auto& offscreen = offscreenObject.AddComponent<Engine::Camera>();
    offscreen.TargetTexture = target;
    // This is half the view's height: 8 units over 8 pixels, so the view spans x 996 to 1004 and y
    // -4 to 4.
    offscreen.OrthographicSize = 4;
    // The camera with the lower depth draws first, so the texture is filled before the main camera
    // shows it in the same Render.
    offscreen.Depth = -1;
    offscreen.BackgroundColor = {0, 1, 0, 1};
    AddQuad("seen offscreen", {1000, 0, 0}, 4, 4, RedQuad);

    GameObject& shown = GameObject::Create("shown");
    shown.LocalScale = {8, 8, 1};
    shown.LocalPosition = {-16, -16, 0};
    // At 8 pixels a unit the sprite is one unit wide, and the scale of 8 makes it 8 frame pixels,
    // from -20 to -13 on both axes around its centre.
    shown.AddComponent<Engine::SpriteRenderer>().Sprite = Engine::Sprite::FromTexture(target, 8);
    Render();
    // The quad fills the upper-right quarter of the texture; the rest is its camera's green.
    EXPECT_EQ(At(-16 + 1, -16 + 1), Red);
    EXPECT_EQ(At(-16 - 3, -16 - 3), Green);
}

TEST_F(RenderTest, DepthOnlyCameraKeepsWhatTheCameraBeforeItDrew) {
    GameObject& overObject = GameObject::Create("over");
    overObject.LocalPosition = {0, 0, -10};
    auto& over = overObject.AddComponent<Engine::Camera>();
    over.OrthographicSize = Size / 2.0f;
    over.Depth = 1;
    // Only depth is cleared, so the colours drawn by the camera of lower Depth stay in the frame.
    over.ClearFlags = Engine::CameraClearFlags::Depth;
    Render();
    EXPECT_EQ(At(0, 0), Background);
}

TEST_F(RenderTest, CameraDrawsOnlyTheLayersOfItsCullingMask) {
    AddQuad("default layer", {0, 0, 0}, 4, 4, RedQuad);
    AddQuad("layer 8", {8, 0, 0}, 4, 4, GreenQuad).Layer = 8;
    camera.CullingMask = 1u << 8;
    Render();
    EXPECT_EQ(At(1, 1), Background);
    EXPECT_EQ(At(9, 1), Green);
}

// Draws an untextured blue square of 16 by 16 frame pixels as two triangles that share the
// diagonal from corner 0 to corner 2.
class OverlayQuad : public Engine::Component, public Engine::ScreenOverlay {
public:
    void DrawOverlay(Engine::Graphics& graphics) override {
        const Engine::ScreenVertex corners[] = {
            {{0, 0}, Blue, {}}, {{16, 0}, Blue, {}}, {{16, 16}, Blue, {}}, {{0, 16}, Blue, {}}};
        const int triangles[] = {0, 1, 2, 0, 2, 3};
        graphics.DrawGeometry(nullptr, corners, triangles);
    }
};

TEST_F(RenderTest, ScreenOverlayDrawsInFramePixelsOverTheWorld) {
    AddQuad("near", {-32, 16, -9}, 32, 16, RedQuad);
    GameObject::Create("canvas").AddComponent<OverlayQuad>();
    Render();
    // Frame pixels from the top-left: the overlay's corner is the world's top-left.
    EXPECT_EQ(frame.GetPixel(2, 2), Blue);
    EXPECT_EQ(frame.GetPixel(20, 2), Red);
}

TEST_F(RenderTest, TextureFreedByItsOwnersIsNotMistakenForANewOneMadeInItsPlace) {
    auto& quad = AddQuad("quad", {0, 0, 0}, 8, 8, {1, 1, 1, 1});
    quad.Mesh.Uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Each new texture may take the freed one's address; each frame must still show the new pixels.
    for (const Color32 color : {Red, Green, Blue, Red}) {
        // Frees the old texture first. Assignment alone would keep it alive until the new one was
        // made, so the address could not be used again.
        quad.Texture.reset();
        quad.Texture = Picture(1, 1, {color});
        Render();
        EXPECT_EQ(At(4, 4), color);
    }
}

TEST_F(RenderTest, CulledMeshShowsOnlyTheSideThatFacesTheCameraAndNarrowsWhileTurning) {
    // Two faces of one card, back to back: the back turned half round, so at yaw 0 it faces the camera.
    GameObject& card = GameObject::Create("card");
    auto& front = AddQuad("front", {-8, -8, 0}, 16, 16, RedQuad, &card);
    GameObject& backObject = GameObject::Create("back", &card);
    backObject.LocalRotation = {0, 180, 0};
    auto& back = AddQuad("back", {-8, -8, 0}, 16, 16, GreenQuad, &backObject);
    // Anticlockwise as made: each face shows only once turned half round.
    front.CullBackFaces = back.CullBackFaces = true;

    Render();
    EXPECT_EQ(At(-6, 0), Green);
    EXPECT_EQ(At(6, 0), Green);
    card.LocalRotation = {0, 180, 0};
    Render();
    EXPECT_EQ(At(-6, 0), Red);
    EXPECT_EQ(At(6, 0), Red);
    // The width shrinks with the cosine: 8 * |cos 120| = 4, so the card covers x from -4 to 4.
    // Past 90 degrees the front face is the visible one.
    card.LocalRotation = {0, 120, 0};
    Render();
    EXPECT_EQ(At(2, 0), Red) << "half as wide at 120 degrees";
    EXPECT_EQ(At(-6, 0), Background);
    EXPECT_EQ(At(6, 0), Background);
}

TEST_F(RenderTest, RenderersOfOneMaterialShowItsTextureOfTheirNameAndFollowItsChange) {
    const auto material = std::make_shared<Engine::Material>();
    material->SetTexture("_MainTex", Picture(1, 1, {Red}));
    material->SetTexture("_BackTex", Picture(1, 1, {Blue}));
    auto& main = AddQuad("main", {-10, 0, 0}, 8, 8, Engine::Color{1, 1, 1, 1});
    auto& back = AddQuad("back", {2, 0, 0}, 8, 8, Engine::Color{1, 1, 1, 1});
    for (auto* quad : {&main, &back}) {
        quad->Mesh.Uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        quad->SharedMaterial = material;
        // The renderers' own texture is green, so the red and blue expected below can come only
        // from the material.
        quad->Texture = Picture(1, 1, {Green});
    }
    main.TextureName = "_MainTex";
    back.TextureName = "_BackTex";
    Render();
    EXPECT_EQ(At(-6, 4), Red);
    EXPECT_EQ(At(6, 4), Blue);

    material->SetTexture("_MainTex", Picture(1, 1, {Green}));
    Render();
    EXPECT_EQ(At(-6, 4), Green);
}

TEST(ImageTest, PngKeepsEveryPixelAndOtherBytesDoNotDecode) {
    Engine::Image image(3, 2, {10, 20, 30, 255});
    image.SetPixel(2, 1, {200, 100, 50, 128});
    const auto path = std::filesystem::temp_directory_path() / "solitaire-image-test.png";
    ASSERT_TRUE(image.SavePng(path));
    const auto loaded = Engine::Image::Load(path);
    // Removed before the ASSERT, which returns from the test on failure and would leave the file
    // behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Width(), 3);
    // The outer parentheses keep the commas within the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(loaded->GetPixel(0, 0), (Color32{10, 20, 30, 255}));
    EXPECT_EQ(loaded->GetPixel(2, 1), (Color32{200, 100, 50, 128}));

    Engine::LogCapture log;
    const std::byte garbage[] = {std::byte{1}, std::byte{2}, std::byte{3}};
    EXPECT_FALSE(Engine::Image::Decode(garbage));
    EXPECT_FALSE(Engine::Texture::Load("/nonexistent/picture.png"));
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 2u);
}

} // namespace
