/*
 * Draws the scene once per camera from a single sorted list of renderers. World matrices are
 * computed and sorted before the first camera, so all cameras share the same placement and order.
 * Draw and overlay calls go through GuardedCall, one call per item.
 */
#include "engine/SceneRenderer.h"

#include <algorithm>
#include <vector>

#include "engine/Camera.h"
#include "engine/EnabledComponents.h"
#include "engine/Graphics.h"
#include "engine/GuardedCall.h"
#include "engine/Renderer.h"
#include "engine/ScreenOverlay.h"
#include "engine/WorldTransform.h"

namespace Engine {
namespace {

struct Placed {
    const Renderer* Drawn;
    Matrix4 LocalToWorld;
    float Z;
};

} // namespace

void SceneRenderer::Render(const Scene& scene, Graphics& graphics) {
    graphics.SetTarget(nullptr);
    graphics.Clear({0, 0, 0, 255});

    std::vector<Placed> placed;
    for (const Renderer* renderer : EnabledComponents<Renderer>(scene)) {
        const Matrix4 localToWorld = LocalToWorldMatrix(renderer->Object());
        placed.push_back({renderer, localToWorld, localToWorld.MultiplyPoint({0, 0, 0})[2]});
    }
    // The larger Z is drawn first, so 10 comes before 2 and the nearer one covers it. Equal depths
    // keep the order in which the renderers were listed.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.Z > b.Z; });

    std::vector<Camera*> cameras = EnabledComponents<Camera>(scene);
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth < b->Depth; });
    for (const Camera* camera : cameras) {
        graphics.SetTarget(camera->TargetTexture);
        if (camera->ClearFlags == CameraClearFlags::SolidColor)
            graphics.Clear(camera->BackgroundColor.ToColor32());
        if (camera->IsMain && !camera->TargetTexture)
            for (ScreenOverlay* overlay : EnabledComponents<ScreenOverlay>(scene))
                GuardedCall([&] { overlay->DrawUnderlay(graphics); });
        const float eyeZ = WorldPosition(camera->Object())[2];
        // The shift binds before the mask: with CullingMask 5, layer 2 gives 5 >> 2 = 1 and is
        // drawn, while layer 1 gives 2, whose low bit is 0, and is skipped.
        for (const Placed& item : placed)
            if (item.Z >= eyeZ && (camera->CullingMask >> item.Drawn->Layer & 1u))
                GuardedCall([&] { item.Drawn->Draw(graphics, *camera, item.LocalToWorld); });
    }

    graphics.SetTarget(nullptr);
    for (ScreenOverlay* overlay : EnabledComponents<ScreenOverlay>(scene))
        GuardedCall([&] { overlay->DrawOverlay(graphics); });
}

} // namespace Engine
