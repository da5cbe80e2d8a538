#pragma once

#include <optional>
#include <string>

#include "app/common/CardBack.h"
#include "engine/Sprite.h"

// A whole table look used when the catalogue has no table pictures: a background template (registered with
// Engine::Templates under this name), the card back and the foundation border that go with it.
struct SkinSet {
    std::string Background;
    ::CardBack CardBack;
    std::optional<Engine::Sprite> FoundationBorder;
};
