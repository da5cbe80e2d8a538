#pragma once

#include "engine/Rect.h"

namespace Engine::UI {
class RectTransform;
}

namespace Velmora {

class RectTransformExtensions {
public:
    RectTransformExtensions() = delete;

    // The axis-aligned rectangle from the element's bottom-left world corner to its top-right one, in screen
    // pixels from the bottom-left, as of the last layout.
    static Engine::Rect GetWorldRect(const Engine::UI::RectTransform& transform);
};

} // namespace Velmora
