/*
 * Maps progress through a quadratic or linear curve without clamping it, so callers choose the
 * range.
 */
#include "engine/Ease.h"

namespace Engine {

float EaseValue(Ease ease, float t) {
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    case Ease::InOutQuad:
        if (t < 0.5f)
            return 2 * t * t;
        // At 0.75 this gives 1 - 0.5 * 0.5 / 2 = 0.875; both halves reach 0.5 at the midpoint.
        return 1 - (2 - 2 * t) * (2 - 2 * t) / 2;
    }
    return t;
}

} // namespace Engine
