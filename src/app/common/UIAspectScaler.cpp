/*
 * Scales its object equally in x and y at start, interpolating between two ratio and scale pairs
 * and clamping outside them.
 */
#include "app/common/UIAspectScaler.h"

#include <algorithm>

#include "app/common/MyUtils.h"
#include "engine/GameObject.h"

void UIAspectScaler::Start() {
    const float t =
        std::clamp((MyUtils::AspectRatio() - ratioScaleMin.X) / (ratioScaleMax.X - ratioScaleMin.X), 0.0f, 1.0f);
    const float scale = ratioScaleMin.Y + (ratioScaleMax.Y - ratioScaleMin.Y) * t;
    Object().LocalScale = {scale, scale, 1};
}
