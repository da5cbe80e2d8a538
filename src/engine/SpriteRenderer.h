#pragma once

#include "engine/Renderer.h"
#include "engine/Sprite.h"

namespace Engine {

// Draws a sprite as a quad around its pivot, tinted by Color; nothing without a texture.
class SpriteRenderer : public Renderer {
public:
    Engine::Sprite Sprite;
    Engine::Color Color;

    void Draw(Graphics& graphics, const Camera& camera, const Matrix4& localToWorld) const override;
};

} // namespace Engine
