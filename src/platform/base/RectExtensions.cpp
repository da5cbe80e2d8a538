/*
 * Resizes around the centre by moving the origin: X 10 and width 20 scaled by 2 keep the centre at
 * 20, giving X 0 and width 40.
 */
#include "platform/base/RectExtensions.h"

namespace Velmora {

Engine::Rect RectExtensions::Scale(const Engine::Rect& rect, float scale) { return Scale(rect, scale, scale); }

Engine::Rect RectExtensions::Scale(const Engine::Rect& rect, float xScale, float yScale) {
    const float centreX = rect.X + rect.Width / 2;
    const float centreY = rect.Y + rect.Height / 2;
    const float width = rect.Width * xScale;
    const float height = rect.Height * yScale;
    return {centreX - width / 2, centreY - height / 2, width, height};
}

} // namespace Velmora
