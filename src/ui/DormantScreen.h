#pragma once

#include "engine/ObjectHandle.h"
#include "ui/IUIScreenFactory.h"
#include "ui/IUIScreenPrefabProvider.h"
#include "ui/ScreenRequest.h"

namespace Engine {
class GameObject;
}

namespace Velmora::UI {

// A screen built from its type's template under an inactive holder, where none of its components has woken up
// yet: the template (and its override for the intent) is checked before anything on the stack changes, and the
// screen wakes up only when it is placed.
class DormantScreen {
public:
    // Throws std::runtime_error (the provider and factory have logged why) when the type has no template or the
    // template builds no screen of the type; nothing is left behind.
    DormantScreen(const ScreenRequest& request, IUIScreenPrefabProvider& provider, IUIScreenFactory& factory);
    ~DormantScreen();
    DormantScreen(const DormantScreen&) = delete;
    DormantScreen& operator=(const DormantScreen&) = delete;

    // Moves the screen under parent, where it wakes up. Throws std::runtime_error when the screen was destroyed
    // meanwhile (the scene went away).
    UIScreenWithoutIntent& Place(Engine::GameObject& parent);

private:
    UIScreenWithoutIntent& Build(const std::string& templateName, const ScreenRequest& request,
                                 IUIScreenFactory& factory);

    Engine::ObjectHandle<Engine::GameObject> holder;
    Engine::ObjectHandle<UIScreenWithoutIntent> screen;
};

} // namespace Velmora::UI
