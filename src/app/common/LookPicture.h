#pragma once

#include <optional>
#include <string>

#include "engine/Color.h"
#include "engine/Sprite.h"

// A look shown as one picture: embedded in the build or a download address, each with a preview for the pickers,
// tinted by color. The name is the look's id everywhere, the settings included.
struct LookPicture {
    std::string name;
    std::optional<Engine::Sprite> sprite;
    std::optional<Engine::Sprite> previewSprite;
    std::string url;
    std::string previewUrl;
    Engine::Color color;
};
