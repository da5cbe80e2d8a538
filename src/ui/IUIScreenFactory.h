#pragma once

#include <string_view>

namespace Engine {
class GameObject;
}

namespace Velmora::UI {

class UIScreenWithoutIntent;

// Builds screens from templates.
class IUIScreenFactory {
public:
    virtual ~IUIScreenFactory() = default;
    // The screen of a new copy of the template under parent; none when the template has no screen component
    // (nothing is left behind).
    virtual UIScreenWithoutIntent* Create(std::string_view templateName, Engine::GameObject& parent) = 0;
};

} // namespace Velmora::UI
