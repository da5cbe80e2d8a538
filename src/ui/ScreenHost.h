#pragma once

#include "ui/IUIScreenFactory.h"
#include "ui/IUIScreenPrefabProvider.h"

namespace Velmora::UI {

// What creates screens (the navigation, a tab-bar screen) builds them with: the given template provider and
// factory, or the UIScreenFactory singleton where they are unset.
class ScreenHost {
public:
    IUIScreenPrefabProvider* screenPrefabProvider = nullptr;
    IUIScreenFactory* screenFactory = nullptr;

    // Throw std::logic_error when unset and the scene has no UIScreenFactory.
    IUIScreenPrefabProvider& ScreenPrefabProvider() const;
    IUIScreenFactory& ScreenFactory() const;

protected:
    ~ScreenHost() = default;
};

} // namespace Velmora::UI
