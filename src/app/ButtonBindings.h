#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/CallbackList.h"
#include "engine/ui/Button.h"

// The clicks of a screen's buttons, each running its handler for as long as the screen keeps the bindings.
class ButtonBindings {
public:
    void Bind(Engine::UI::Button& button, std::function<void()> handler) {
        clicks.push_back(button.OnClick.Add(std::move(handler)));
    }

private:
    std::vector<Engine::Subscription> clicks;
};
