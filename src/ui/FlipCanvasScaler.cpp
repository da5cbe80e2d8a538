/*
 * Picks one of three reference resolutions from the screen manager's current state. Start
 * subscribes to screen changes, and without a manager or scaler the resolution stays as it is.
 */
#include "ui/FlipCanvasScaler.h"

#include "engine/ui/CanvasScaler.h"
#include "ui/ScreenManager.h"

namespace Velmora {

void FlipCanvasScaler::ApplyCanvasResolution() {
    const ScreenManager* manager = ScreenManager::Instance();
    auto* scaler = GetComponent<Engine::UI::CanvasScaler>();
    if (!manager || !scaler)
        return;
    // Orientation counts only on wide screens; others use the phone resolution both ways.
    if (!manager->IsWideScreen())
        scaler->ReferenceResolution = phoneReferenceResolution;
    else if (manager->IsPortraitOrientation())
        scaler->ReferenceResolution = tabletPortraitReferenceResolution;
    else
        scaler->ReferenceResolution = tabletLandscapeReferenceResolution;
}

void FlipCanvasScaler::Start() {
    screenChanged = ScreenManager::Follow("FlipCanvasScaler", [this] { ApplyCanvasResolution(); });
}

} // namespace Velmora
