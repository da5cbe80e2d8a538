#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Texture.h"

namespace Engine {

// Textures by name that many renderers draw with: replacing one changes what every renderer of the material
// shows from its next frame.
class Material {
public:
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    // Null for a name never set.
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;

private:
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures;
};

} // namespace Engine
