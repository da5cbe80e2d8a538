/*
 * Looks up the provider and factory on every call, so a changed override or a new scene factory
 * counts from the next screen built. One UIScreenFactory serves both roles.
 */
#include "ui/ScreenHost.h"

#include <stdexcept>

#include "ui/UIScreenFactory.h"

namespace Velmora::UI {
namespace {

UIScreenFactory& SceneFactory() {
    if (UIScreenFactory* factory = UIScreenFactory::Instance())
        return *factory;
    throw std::logic_error("No UIScreenFactory in the scene");
}

} // namespace

IUIScreenPrefabProvider& ScreenHost::ScreenPrefabProvider() const {
    return screenPrefabProvider ? *screenPrefabProvider : SceneFactory();
}

IUIScreenFactory& ScreenHost::ScreenFactory() const { return screenFactory ? *screenFactory : SceneFactory(); }

} // namespace Velmora::UI
