#pragma once

#include <optional>
#include <string>
#include <typeinfo>

namespace Velmora::UI {

// Names the template a screen type is built from.
class IUIScreenPrefabProvider {
public:
    virtual ~IUIScreenPrefabProvider() = default;
    // The template registered for the screen type, or none.
    virtual std::optional<std::string> GetPrefabFor(const std::type_info& screenType) = 0;
};

} // namespace Velmora::UI
