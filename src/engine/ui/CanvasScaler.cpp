/*
 * Computes the factor as a power of two, and falls back to 1 when either reference side is zero or
 * negative.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

namespace Engine::UI {

float CanvasScaler::ScaleFactorFor(Vector2 screenSize) const {
    if (ReferenceResolution.X <= 0 || ReferenceResolution.Y <= 0)
        return 1;
    const float widthLog = std::log2(screenSize.X / ReferenceResolution.X);
    const float heightLog = std::log2(screenSize.Y / ReferenceResolution.Y);
    // With an 800x600 reference, a 1600x600 screen and a match of 0.5, the logarithms are 1 and 0,
    // giving 2^0.5, about 1.41.
    return std::exp2(widthLog + (heightLog - widthLog) * MatchWidthOrHeight);
}

} // namespace Engine::UI
