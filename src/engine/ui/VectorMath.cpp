/*
 * Cuts two rects down to the area they share, from the larger lower edges to the smaller upper
 * ones.
 */
#include "engine/ui/VectorMath.h"

#include <algorithm>

namespace Engine::UI {

Rect Intersection(const Rect& a, const Rect& b) {
    const float left = std::max(a.X, b.X);
    const float bottom = std::max(a.Y, b.Y);
    const float right = std::min(a.X + a.Width, b.X + b.Width);
    const float top = std::min(a.Y + a.Height, b.Y + b.Height);
    // Rects that do not meet get size 0, not a negative one: spans 0..2 and 5..8 give left 5,
    // right 2, width 0.
    return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}

} // namespace Engine::UI
