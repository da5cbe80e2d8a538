#pragma once

#include <array>
#include <string>

namespace Engine {
class GameObject;
}

// The celebration templates, by the names the board's win flow picks from.
inline const std::array<std::string, 2> WinAnimationTemplates{"WinAnimationBounce", "WinAnimationLines"};

// Registers the celebration templates.
void RegisterWinAnimationTemplates();
// Adds the switched-off trail to the interface root, under what it adds later (the screens stay above the trail),
// and the camera "RenderCamera" that draws the trail, following the main camera.
void AddWinTrail(Engine::GameObject& uiPanel);
