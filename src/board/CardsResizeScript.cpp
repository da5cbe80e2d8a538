/*
 * Refits the table on each late update, so a change of layout, screen or camera needs no event.
 * The rectangle is measured in screen pixels, turned into world units through the main camera, and
 * applied to the first child.
 */
#include "board/CardsResizeScript.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/WorldTransform.h"
#include "engine/ui/RectTransform.h"

void CardsResizeScript::LateUpdate() {
    const auto* rect = GetComponent<Engine::UI::RectTransform>();
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!rect || !camera || Object().ChildCount() == 0)
        return;
    const Engine::Rect area = rect->WorldRect();
    // The tighter side decides: 800 x 600 pixels for 8 x 5 units give min(100, 120) = 100 pixels a
    // unit.
    const float pixelsPerUnit = std::max(0.0f, std::min(area.Width / tableuWidth, area.Height / tableuHeight));
    const Engine::Vector3 origin = camera->ScreenToWorldPoint({0, 0, 0});
    const Engine::Vector3 oneRight = camera->ScreenToWorldPoint({1, 0, 0});
    const float scale = pixelsPerUnit * (oneRight[0] - origin[0]);
    const Engine::Vector2 pivot = rect->Pivot();
    // A depth of -eyeZ puts the point at world z = 0 when the camera looks along +z.
    const float eyeZ = Engine::WorldPosition(camera->Object())[2];
    const Engine::Vector3 hanging =
        camera->ScreenToWorldPoint({area.X + pivot.X * area.Width, area.Y + pivot.Y * area.Height, -eyeZ});
    Engine::GameObject& table = Object().Child(0);
    table.LocalScale = {scale, scale, scale};
    Engine::SetWorldPosition(table, hanging);
}
