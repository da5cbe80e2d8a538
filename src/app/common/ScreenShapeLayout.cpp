/*
 * Adapts objects to the screen's shape. One component sets a uniform scale once at start, and the
 * other rewrites a lower anchor on every update according to orientation.
 */
#include "app/common/ScreenShapeLayout.h"

#include <algorithm>

#include "app/common/MyUtils.h"
#include "engine/GameObject.h"
#include "ui/ScreenManager.h"

void UIAspectScaler::Start() {
    // The two X values must differ, as their difference is the divisor. With ends (1.5, 1) and (2,
    // 1.2), a ratio of 1.75 gives t 0.5 and scale 1.1.
    const float t =
        std::clamp((MyUtils::AspectRatio() - ratioScaleMin.X) / (ratioScaleMax.X - ratioScaleMin.X), 0.0f, 1.0f);
    const float scale = ratioScaleMin.Y + (ratioScaleMax.Y - ratioScaleMin.Y) * t;
    Object().LocalScale = {scale, scale, 1};
}

void AspectAnchorOffset::Update() {
    const auto* screens = Velmora::ScreenManager::Instance();
    if (!screens || !rectTransform)
        return;
    // The anchor is set to portraitOffset itself, so repeated updates do not add up. If neither
    // orientation is reported, it keeps its last value.
    if (screens->IsPortraitOrientation())
        rectTransform->SetAnchorMin(portraitOffset);
    else if (screens->IsLandscapeOrientation())
        rectTransform->SetAnchorMin({0, 0});
}
