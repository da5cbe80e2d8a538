#pragma once

#include "app/common/UIManager.h"

// Calls call with the HUD, when the scene has one: a board also plays without it (tests, the win celebration).
template <class Call>
void WithHud(Call&& call) {
    if (auto* hud = UIManager::Instance())
        call(*hud);
}
