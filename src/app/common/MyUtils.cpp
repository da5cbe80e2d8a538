/*
 * Divides width by height and inverts a result below 1, so 1000 by 2000 and 2000 by 1000 both give
 * 2.
 */
#include "app/common/MyUtils.h"

#include "engine/Screen.h"

float MyUtils::AspectRatio() {
    const float ratio = static_cast<float>(Engine::Screen::Width()) / static_cast<float>(Engine::Screen::Height());
    return ratio < 1 ? 1 / ratio : ratio;
}
