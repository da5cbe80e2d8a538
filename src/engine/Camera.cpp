/*
 * Converts between world units and target pixels for an orthographic view. Both directions use the
 * same UnitsPerPixel scale and the same centre, so one undoes the other up to rounding.
 */
#include "engine/Camera.h"

#include "engine/EnabledComponents.h"
#include "engine/Screen.h"
#include "engine/WorldTransform.h"

namespace Engine {

Camera* Camera::Main() {
    for (Camera* camera : EnabledComponents<Camera>(Scene::Active()))
        if (camera->IsMain)
            return camera;
    return nullptr;
}

int Camera::PixelWidth() const { return TargetTexture ? TargetTexture->Width() : Screen::Width(); }

int Camera::PixelHeight() const { return TargetTexture ? TargetTexture->Height() : Screen::Height(); }

// The view is 2 * OrthographicSize high: size 5 on 1000 pixels gives 0.01 units per pixel. The
// same scale serves x, so the visible width follows the target's shape.
float Camera::UnitsPerPixel() const { return 2 * OrthographicSize / static_cast<float>(PixelHeight()); }

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 eye = WorldPosition(Object());
    const float perPixel = UnitsPerPixel();
    return {(world[0] - eye[0]) / perPixel + PixelWidth() / 2.0f, (world[1] - eye[1]) / perPixel + PixelHeight() / 2.0f,
            world[2] - eye[2]};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const Vector3 eye = WorldPosition(Object());
    const float perPixel = UnitsPerPixel();
    return {eye[0] + (screen[0] - PixelWidth() / 2.0f) * perPixel,
            eye[1] + (screen[1] - PixelHeight() / 2.0f) * perPixel, eye[2] + screen[2]};
}

// Screen z 0 puts the origin at the camera's own z.
Ray Camera::ScreenPointToRay(Vector2 screen) const { return {ScreenToWorldPoint({screen.X, screen.Y, 0}), {0, 0, 1}}; }

} // namespace Engine
