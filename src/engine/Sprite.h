#pragma once

#include <memory>

#include "engine/Rect.h"
#include "engine/Texture.h"
#include "engine/Vector.h"

namespace Engine {

// A part of a texture shown as a quad: Rect in texture pixels from the texture's bottom-left corner, the pivot
// (the point the object's position sits on) as a fraction of the rect, and how many texture pixels make one
// world unit.
struct Sprite {
    std::shared_ptr<Engine::Texture> Texture;
    Engine::Rect Rect;
    Vector2 Pivot{0.5f, 0.5f};
    float PixelsPerUnit = 100;

    // The whole texture, pivot in the middle.
    static Sprite FromTexture(std::shared_ptr<Engine::Texture> texture, float pixelsPerUnit = 100);

    // The quad in local units around the pivot.
    Engine::Rect Bounds() const;
    // Rect as texture coordinates (0 to 1 over the texture).
    Engine::Rect UvRect() const;
};

} // namespace Engine
