/*
 * Times the drawing of a scene into an in-memory backend for 0, 52, 200 and 1000 cards. Camera and
 * cards are created before the loop, so the timed part is only the render and the present. The run
 * with no cards gives the fixed cost of a frame, against which the others can be read.
 */
#include <benchmark/benchmark.h>

#include "engine/Camera.h"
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
        // Seven columns from x = -3 to 3 and 19 rows from y = 5 down to -4, so cards share a place
        // again after 133. Card 10, for example, lies at (0, 4.5, -10).
        card.LocalPosition = {-3 + static_cast<float>(i % 7), 5 - static_cast<float>(i / 7 % 19) * 0.5f,
                              -static_cast<float>(i % 13)};
        if (i % 2 == 0) {
            card.AddComponent<Engine::SpriteRenderer>().Sprite = Engine::Sprite::FromTexture(texture, 160);
        } else {
            auto& mesh = card.AddComponent<Engine::MeshRenderer>();
            // The quad is 0.8 by 1.2, the same as the 128 x 192 texture divided by the 160 passed
            // for the sprites.
            mesh.Mesh.Vertices = {{-0.4f, -0.6f, 0}, {0.4f, -0.6f, 0}, {0.4f, 0.6f, 0}, {-0.4f, 0.6f, 0}};
            mesh.Mesh.Colors.assign(4, {0.8f, 0.1f, 0.1f, 1});
            mesh.Mesh.Uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            // Two triangles that share the diagonal between corners 0 and 2.
            mesh.Mesh.Triangles = {0, 1, 2, 2, 3, 0};
            mesh.Texture = texture;
        }
    }
    for (auto _ : state) {
        Engine::SceneRenderer::Render(scene, backend.Frame());
        backend.Present();
    }
    // Counts cards rather than frames, so the reported rate can be compared between the different
    // card counts.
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

} // namespace
