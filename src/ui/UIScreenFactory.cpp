/*
 * Finds the template name for a screen type and builds a screen from a template. A failed look-up
 * or build is reported to the caller as an empty result, not as an exception.
 */
#include "ui/UIScreenFactory.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "platform/base/TypeName.h"
#include "ui/UIScreenWithoutIntent.h"

namespace Velmora::UI {

std::optional<std::string> UIScreenFactory::GetPrefabFor(const std::type_info& screenType) {
    if (const auto cached = CachedScreenPrefabs.find(screenType); cached != CachedScreenPrefabs.end())
        return cached->second;
    std::optional<std::string> found;
    if (const auto entry = ScreenPrefabs.find(screenType);
        entry != ScreenPrefabs.end() && Engine::Templates::Contains(entry->second))
        found = entry->second;
    else
        Engine::Log::Error("Can't find screen with name '" + TypeName(screenType) + "' in navigation pool.");
    // The first answer for a type is final, a miss included: a template registered after that
    // look-up is not seen, so registration has to come first.
    CachedScreenPrefabs.emplace(screenType, found);
    return found;
}

UIScreenWithoutIntent* UIScreenFactory::Create(std::string_view templateName, Engine::GameObject& parent) {
    Engine::GameObject* copy = Engine::Templates::Instantiate(templateName, &parent);
    if (!copy)
        return nullptr;
    if (auto* screen = copy->GetComponent<UIScreenWithoutIntent>())
        return screen;
    Engine::Log::Error("Can't get 'UIScreenWithoutIntent' component from prefab '" + std::string(templateName) + "'");
    // The copy already sits under parent, so it is destroyed rather than left there without a
    // screen.
    copy->Destroy();
    return nullptr;
}

} // namespace Velmora::UI
