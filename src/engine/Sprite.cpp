/*
 * Makes a sprite from a whole texture and converts its pixel rect into world units for the quad
 * and into fractions for texture lookup.
 */
#include "engine/Sprite.h"

namespace Engine {

Sprite Sprite::FromTexture(std::shared_ptr<Engine::Texture> texture, float pixelsPerUnit) {
    const Engine::Rect whole{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    return {std::move(texture), whole, {0.5f, 0.5f}, pixelsPerUnit};
}

// A rect of 200 by 100 pixels at 100 per unit with a centred pivot gives {-1, -0.5, 2, 1}.
Engine::Rect Sprite::Bounds() const {
    const float width = Rect.Width / PixelsPerUnit;
    const float height = Rect.Height / PixelsPerUnit;
    return {-Pivot.X * width, -Pivot.Y * height, width, height};
}

Engine::Rect Sprite::UvRect() const {
    const float width = static_cast<float>(Texture->Width());
    const float height = static_cast<float>(Texture->Height());
    return {Rect.X / width, Rect.Y / height, Rect.Width / width, Rect.Height / height};
}

} // namespace Engine
