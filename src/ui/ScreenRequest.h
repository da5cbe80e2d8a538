#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/FireAndForget.h"
#include "ui/UIScreen.h"

namespace Velmora::UI {

template <class TScreen>
concept ScreenType = std::is_base_of_v<UIScreen<typename TScreen::IntentType>, TScreen>;

template <ScreenType TScreen>
using IntentOf = typename TScreen::IntentType;

// A typed request for a screen, in the form the untyped stack works with: which screen type, and what to do with
// a built screen of that type (the pushed intent goes with it).
struct ScreenRequest {
    const std::type_info* Type = nullptr;
    // The built screen is a TScreen.
    std::function<bool(const UIScreenWithoutIntent&)> Matches;
    // Asks the screen (built from the template, not yet awake) for the template override of the intent.
    std::function<std::optional<std::string>(const UIScreenWithoutIntent&)> PrefabOverride;
    // Starts the screen's loading with the intent.
    std::function<void(UIScreenWithoutIntent&)> SetIntent;

    template <ScreenType TScreen>
    static ScreenRequest For(std::shared_ptr<IntentOf<TScreen>> intent) {
        return {&typeid(TScreen),
                [](const UIScreenWithoutIntent& screen) { return dynamic_cast<const TScreen*>(&screen) != nullptr; },
                [intent](const UIScreenWithoutIntent& screen) {
                    return static_cast<const TScreen&>(screen).ScreenPrefabOverride(intent.get());
                },
                [intent](UIScreenWithoutIntent& screen) {
                    Engine::FireAndForget(static_cast<TScreen&>(screen).SetIntent(intent));
                }};
    }
};

} // namespace Velmora::UI
