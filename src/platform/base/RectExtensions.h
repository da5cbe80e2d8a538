#pragma once

#include "engine/Rect.h"

namespace Velmora {

class RectExtensions {
public:
    RectExtensions() = delete;

    // The same centre, with the width and height multiplied.
    static Engine::Rect Scale(const Engine::Rect& rect, float scale);
    static Engine::Rect Scale(const Engine::Rect& rect, float xScale, float yScale);
};

} // namespace Velmora
