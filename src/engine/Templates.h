#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Engine {

class GameObject;

// Object templates: builder functions registered by name that fill a fresh root object with components and
// children.
class Templates {
public:
    using Builder = std::function<void(GameObject& root)>;

    // A second registration under the same name replaces the first.
    static void Register(std::string name, Builder builder);
    static bool Contains(std::string_view name);
    // Builds the template under parent (a root of the active scene when null), the root named after the template.
    // Its components wake up once the whole tree is built, so a builder may set their fields first. Null, with an
    // error log line, for an unknown name.
    static GameObject* Instantiate(std::string_view name, GameObject* parent = nullptr);
};

} // namespace Engine
