/*
 * Keeps textures in a map by name; setting a name again replaces its texture, and a stored null
 * reads like a name never set.
 */
#include "engine/Material.h"

namespace Engine {

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    textures.insert_or_assign(std::string(name), std::move(texture));
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    const auto found = textures.find(name);
    return found == textures.end() ? nullptr : found->second;
}

} // namespace Engine
