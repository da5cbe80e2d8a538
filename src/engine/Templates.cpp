/*
 * Maps names to builder functions in one table for the whole program, and turns an entry into an
 * object tree by creating a root and letting the builder fill it.
 */
#include "engine/Templates.h"

#include <map>

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace Engine {
namespace {

// Built on first call, so Register works even while other static objects are being initialised.
std::map<std::string, Templates::Builder, std::less<>>& Registry() {
    static std::map<std::string, Templates::Builder, std::less<>> builders;
    return builders;
}

} // namespace

void Templates::Register(std::string name, Builder builder) {
    Registry().insert_or_assign(std::move(name), std::move(builder));
}

bool Templates::Contains(std::string_view name) { return Registry().contains(name); }

GameObject* Templates::Instantiate(std::string_view name, GameObject* parent) {
    const auto found = Registry().find(name);
    if (found == Registry().end()) {
        Log::Error(fmt::format("No template named '{}'", name));
        return nullptr;
    }
    // A copy: the builder may register templates of its own.
    const Builder builder = found->second;
    // Opened before the root exists and held until the builder has returned, so it spans the whole
    // construction.
    Scene::Batch batch(parent ? parent->OwnerScene() : Scene::Active());
    GameObject& root = GameObject::Create(std::string(name), parent);
    builder(root);
    return &root;
}

} // namespace Engine
