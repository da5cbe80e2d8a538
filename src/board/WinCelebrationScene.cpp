/*
 * Supplies what StartWinCelebration needs: the celebration templates and the trail with its
 * camera. The templates are builder functions that put the animation components on a fresh root
 * when instantiated. The trail object and the camera are created once per call of AddWinTrail and
 * both start switched off.
 */
#include "board/WinCelebrationScene.h"

#include <vector>

#include "board/AnimateToClipsScript.h"
#include "board/AnimateToLinesScript.h"
#include "board/DontClearWinAnimation.h"
#include "board/Polyline.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/WorldTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using Engine::GameObject;
using Engine::Vector3;

namespace {

// Three waves across a phone-sized view of the table (ten units high).
const std::vector<std::vector<Vector3>> LineShapes{
    {{-2.4f, 3, 0}, {-1.2f, 3.6f, 0}, {0, 3, 0}, {1.2f, 3.6f, 0}, {2.4f, 3, 0}},
    {{-2.4f, 0.6f, 0}, {-1.2f, 0, 0}, {0, 0.6f, 0}, {1.2f, 0, 0}, {2.4f, 0.6f, 0}},
    {{-2.4f, -2.4f, 0}, {-1.2f, -1.8f, 0}, {0, -2.4f, 0}, {1.2f, -1.8f, 0}, {2.4f, -2.4f, 0}},
};

// Far enough in front of the table and the celebrating cards.
constexpr float RenderCameraZ = -1000;

} // namespace

void RegisterWinAnimationTemplates() {
    Engine::Templates::Register(WinAnimationTemplates[0],
                                [](GameObject& root) { root.AddComponent<AnimateToClipsScript>(); });
    Engine::Templates::Register(WinAnimationTemplates[1], [](GameObject& root) {
        root.AddComponent<AnimateToLinesScript>();
        // The shapes become children named Line1 to Line3, each with its own copy of the nodes.
        for (size_t i = 0; i < LineShapes.size(); ++i)
            GameObject::Create("Line" + std::to_string(i + 1), &root).AddComponent<Polyline>().nodes = LineShapes[i];
    });
}

void AddWinTrail(GameObject& uiPanel) {
    GameObject& trailObject = GameObject::Create("WinTrail", &uiPanel);
    trailObject.AddComponent<Engine::UI::RectTransform>().Stretch();
    auto& image = trailObject.AddComponent<Engine::UI::Image>();
    auto& trail = trailObject.AddComponent<DontClearWinAnimation>();
    trail.image = image;
    trailObject.SetActive(false);

    Engine::Camera* main = Engine::Camera::Main();
    // As a child of the main camera the trail camera moves with it; without a main camera it is
    // created with no parent.
    GameObject& cameraObject =
        GameObject::Create(DontClearWinAnimation::RenderCameraName, main ? &main->Object() : nullptr);
    // Subtracting the main camera's depth cancels the parent's offset: with the main camera at -10
    // the local depth is -990, which lands at -1000 in the world if the parent is neither scaled
    // nor rotated.
    cameraObject.LocalPosition = {0, 0, RenderCameraZ - (main ? Engine::WorldPosition(main->Object())[2] : 0)};
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    camera.OrthographicSize = main ? main->OrthographicSize : camera.OrthographicSize;
    // A mask with a single bit set, matching the layer StartWinCelebration moves the card
    // renderers to.
    camera.CullingMask = 1u << DontClearWinAnimation::TrailLayer;
    camera.BackgroundColor = {0, 0, 0, 0};
    camera.SetEnabled(false);
}
