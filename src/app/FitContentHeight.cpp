/*
 * Asks the layout each frame for the height it prefers at the rect's current width, and stores
 * that as the rect's height.
 */
#include "app/FitContentHeight.h"

#include "engine/GameObject.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/RectTransform.h"

void FitContentHeight::LateUpdate() {
    auto* rect = GetComponent<Engine::UI::RectTransform>();
    if (!rect)
        return;
    const float height = Engine::UI::LayoutSizesOf(Object(), 1, rect->GetRect().Width).Preferred;
    const Engine::Vector2 size = rect->SizeDelta();
    // Written only on a change, so a settled rect is not set again every frame.
    if (size.Y != height)
        rect->SetSizeDelta({size.X, height});
}
