/*
 * Sets the anchor anew at each update, so a turned screen is followed without a subscription; with
 * neither orientation reported, the anchor stays.
 */
#include "app/common/AspectAnchorOffset.h"

#include "ui/ScreenManager.h"

void AspectAnchorOffset::Update() {
    const auto* screens = Velmora::ScreenManager::Instance();
    if (!screens || !rectTransform)
        return;
    if (screens->IsPortraitOrientation())
        rectTransform->SetAnchorMin(portraitOffset);
    else if (screens->IsLandscapeOrientation())
        rectTransform->SetAnchorMin({0, 0});
}
