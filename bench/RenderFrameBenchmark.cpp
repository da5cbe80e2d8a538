#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Camera.h"
#include "engine/Graphics.h"
#include "engine/HeadlessBackend.h"
#include "engine/MeshRenderer.h"
#include "engine/Scene.h"
#include "engine/SceneRenderer.h"
#include "engine/SpriteRenderer.h"

namespace {

// One headless 720 x 1280 frame of N card-sized quads, half sprites of one shared 128 x 192 texture, half
// four-vertex meshes with their own colours, spread over the table at different depths.
void RenderFrame(benchmark::State& state) {
    Engine::Scene scene;
    Engine::HeadlessBackend backend{720, 1280};
    Engine::GameObject& eye = Engine::GameObject::Create("Main Camera");
    eye.LocalPosition = {0, 0, -100};
    auto& camera = eye.AddComponent<Engine::Camera>();
    camera.IsMain = true;
    camera.OrthographicSize = 6.4f;

    const auto texture = Engine::Texture::FromImage(Engine::Image(128, 192, {240, 240, 230, 255}));
    const auto count = state.range(0);
    for (int64_t i = 0; i < count; ++i) {
        Engine::GameObject& card = Engine::GameObject::Create("Card");
        card.LocalPosition = {-3 + static_cast<float>(i % 7), 5 - static_cast<float>(i / 7 % 19) * 0.5f,
                              -static_cast<float>(i % 13)};
        if (i % 2 == 0) {
            card.AddComponent<Engine::SpriteRenderer>().Sprite = Engine::Sprite::FromTexture(texture, 160);
        } else {
            auto& mesh = card.AddComponent<Engine::MeshRenderer>();
            mesh.Mesh.Vertices = {{-0.4f, -0.6f, 0}, {0.4f, -0.6f, 0}, {0.4f, 0.6f, 0}, {-0.4f, 0.6f, 0}};
            mesh.Mesh.Colors.assign(4, {0.8f, 0.1f, 0.1f, 1});
            mesh.Mesh.Uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            mesh.Mesh.Triangles = {0, 1, 2, 2, 3, 0};
            mesh.Texture = texture;
        }
    }
    for (auto _ : state) {
        Engine::SceneRenderer::Render(scene, backend.Frame());
        backend.Present();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(RenderFrame)
    ->Arg(0)
    ->Arg(52)
    ->Arg(200)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->MeasureProcessCPUTime();

// A screen of 200 interface-sized 100 x 30 quads drawn in screen pixels into a render texture, as an interface
// canvas draws: alternately plain panels and a see-through tinted picture (a label's letters).
void RenderWidgets(benchmark::State& state) {
    Engine::HeadlessBackend backend{720, 1280};
    Engine::Graphics& graphics = backend.Frame();
    const auto target = Engine::RenderTexture::Create(720, 1280);
    Engine::Image letters(100, 30);
    for (int y = 0; y < letters.Height(); ++y)
        for (int x = 0; x < letters.Width(); ++x)
            letters.SetPixel(x, y, {255, 255, 255, static_cast<uint8_t>((x / 3 + y / 5) % 2 ? 255 : 0)});
    const auto label = Engine::Texture::FromImage(letters);
    const int triangles[] = {0, 1, 2, 2, 3, 0};
    for (auto _ : state) {
        graphics.SetTarget(target);
        graphics.Clear({0, 0, 0, 0});
        for (int i = 0; i < 200; ++i) {
            const float left = static_cast<float>(i % 7 * 102), top = static_cast<float>(i / 7 * 32);
            const bool panel = i % 2 == 0;
            const Engine::Color32 colour =
                panel ? Engine::Color32{40, 44, 60, 255} : Engine::Color32{250, 220, 90, 255};
            const Engine::ScreenVertex corners[] = {{{left, top}, colour, {0, 0}},
                                                    {{left + 100, top}, colour, {1, 0}},
                                                    {{left + 100, top + 30}, colour, {1, 1}},
                                                    {{left, top + 30}, colour, {0, 1}}};
            graphics.DrawGeometry(panel ? nullptr : label, corners, triangles);
        }
        graphics.SetTarget(nullptr);
        backend.Present();
    }
}
BENCHMARK(RenderWidgets)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->MeasureProcessCPUTime();

} // namespace
