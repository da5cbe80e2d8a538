#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Sprite.h"

// One face of a card: a quad on the face object's MeshRenderer, drawn only from its own side, so a card turned
// face up shows its front and face down its back, and narrows while it turns. Every face draws with one material
// whose two textures ("_MainTex" the fronts, "_BackTex" the backs) the latest assignment set: the fronts of all
// cards come from one texture and the backs from one, each face finding its picture by its texture coordinates.
class SpriteFilter : public Engine::Component {
public:
    static constexpr const char* FrontTexture = "_MainTex";
    static constexpr const char* BackTexture = "_BackTex";

    // The material of every card face of the process, made on first use.
    static const std::shared_ptr<Engine::Material>& SpriteMaterial();

    bool isFrontSide = false;

    // Builds the face quad from this face's sprite and puts both textures on the shared material. A face whose
    // picture is missing shows plain paper (front) or a plain blue back.
    void SetSprites(const Engine::Sprite& frontSprite, const Engine::Sprite& backSprite);
};
