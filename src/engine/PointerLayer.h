#pragma once

#include "engine/Vector.h"

namespace Engine {

// Takes the pointer before the world's colliders (see PointerRouter). A component that implements it (an
// interface canvas) is asked about each press, in hierarchy order, while it is active and enabled. Positions
// are screen pixels from the bottom-left corner.
class PointerLayer {
public:
    virtual ~PointerLayer() = default;
    // True to take the press, and with it the drags and the release that follow.
    virtual bool OnPointerPress(Vector2 position) = 0;
    virtual void OnPointerDrag(Vector2 position) = 0;
    virtual void OnPointerRelease(Vector2 position) = 0;
};

} // namespace Engine
