#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "gamedata/Game.h"

namespace Engine {
class GameObject;
}

// Plays a celebration of the won game over the card objects: one of the celebration templates chosen at random,
// with the trail of the interface root "UI Panel" behind the cards. The win screen is shown once, when the
// celebration completes or at the first press on the trail, whichever comes first; at once (with an error log
// line) when there is no celebration or no trail to play.
void StartWinCelebration(const std::vector<Engine::GameObject*>& cards,
                         const Solitaire::Persistence::Entities::Game& game, std::span<const std::string> winAnimations,
                         std::function<void(const Solitaire::Persistence::Entities::Game&)> showWinScreen);
