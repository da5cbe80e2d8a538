#pragma once

#include <cstdint>
#include <memory>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Ray.h"
#include "engine/Texture.h"
#include "engine/Vector.h"

namespace Engine {

enum class CameraClearFlags {
    SolidColor,
    // Only depth is cleared, and there is no depth buffer: the target keeps its pixels.
    Depth,
};

// An orthographic camera looking along +z from its object's world position (its rotation is not used), so a
// smaller z is nearer. It sees what lies at or beyond its own z. Screen points are pixels of its target from the
// bottom-left corner, with z the depth beyond the camera.
class Camera : public Component {
public:
    // The first active and enabled camera of the active scene that is marked IsMain, or null.
    static Camera* Main();

    bool IsMain = false;
    // Half the height of the view in world units.
    float OrthographicSize = 5;
    CameraClearFlags ClearFlags = CameraClearFlags::SolidColor;
    Color BackgroundColor{0, 0, 0, 1};
    // Cameras draw in increasing Depth.
    float Depth = 0;
    // Bit n set: draws the renderers on layer n.
    uint32_t CullingMask = ~0u;
    // Draws into this texture instead of the frame when set.
    std::shared_ptr<RenderTexture> TargetTexture;

    // The target's size: the texture's, else the screen's.
    int PixelWidth() const;
    int PixelHeight() const;

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // From the screen point at the camera's depth, along +z.
    Ray ScreenPointToRay(Vector2 screen) const;

private:
    float UnitsPerPixel() const;
};

} // namespace Engine
