#pragma once

#include "CanvasScene.h"
#include "engine/Screen.h"

// A portrait 300 x 400 headless screen at 160 dpi (one pixel a density-independent unit) with one root canvas
// at scale 1 (canvas units are pixels) that takes hits.
struct UiScene : CanvasSceneOf<300, 400> {
    static constexpr float Dpi = 160;

    UiScene() { Engine::Screen::SetSize(Width, Height, Dpi); }
};
