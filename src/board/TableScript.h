#pragma once

#include <array>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ObjectHandle.h"
#include "engine/SpriteRenderer.h"

// The root of a table layout: the anchors the pile views hang under and the marks of the empty places.
class TableScript : public Engine::Component {
public:
    std::array<Engine::ObjectHandle<Engine::GameObject>, 4> foundations;
    // The empty-foundation marks, which the HUD re-skins.
    std::array<Engine::ObjectHandle<Engine::SpriteRenderer>, 4> foundationsSprites;
    std::array<Engine::ObjectHandle<Engine::GameObject>, 7> tableau;
    Engine::ObjectHandle<Engine::GameObject> waste;
    // The mark under the stock.
    Engine::ObjectHandle<Engine::SpriteRenderer> wasteSprite;
};
