#pragma once

#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "platform/base/ComponentSingleton.h"
#include "ui/IUIScreenFactory.h"
#include "ui/IUIScreenPrefabProvider.h"

namespace Velmora::UI {

// The scene's template pool: which engine template (by name) each screen type is built from, and the building.
// The game registers the templates; look-ups are cached per screen type, misses included, so a missing
// template is logged once.
class UIScreenFactory : public ComponentSingleton<UIScreenFactory>,
                        public IUIScreenPrefabProvider,
                        public IUIScreenFactory {
public:
    std::unordered_map<std::type_index, std::string> ScreenPrefabs;

    template <class TScreen>
    void Register(std::string templateName) {
        ScreenPrefabs.insert_or_assign(typeid(TScreen), std::move(templateName));
    }

    std::optional<std::string> GetPrefabFor(const std::type_info& screenType) override;
    UIScreenWithoutIntent* Create(std::string_view templateName, Engine::GameObject& parent) override;

private:
    std::unordered_map<std::type_index, std::optional<std::string>> CachedScreenPrefabs;
};

} // namespace Velmora::UI
