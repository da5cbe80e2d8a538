/*
 * Refits the rectangle on every update to the screen's aspect ratio, replacing the horizontal
 * anchors and width while writing the vertical values back as read.
 */
#include "board/TableAreaResizeScript.h"

#include "engine/Screen.h"
#include "engine/ui/RectTransform.h"

void TableAreaResizeScript::Update() {
    auto* rect = GetComponent<Engine::UI::RectTransform>();
    if (!rect)
        return;
    const float aspect = static_cast<float>(Engine::Screen::Width()) / static_cast<float>(Engine::Screen::Height());
    const Engine::Vector2 anchorMin = rect->AnchorMin(), anchorMax = rect->AnchorMax(), size = rect->SizeDelta();
    if (aspect < 1) {
        rect->SetAnchorMin({0, anchorMin.Y});
        rect->SetAnchorMax({1, anchorMax.Y});
        // With anchors at 0 and 1 the delta is relative to the parent's width: aspect 0.75 gives
        // 940 - 1095 = -155, a narrower band.
        rect->SetSizeDelta({aspect < portraitAspect ? 0 : portraitWidth - aspect * portraitHeight, size.Y});
    } else {
        rect->SetAnchorMin({0.5f, anchorMin.Y});
        rect->SetAnchorMax({0.5f, anchorMax.Y});
        rect->SetSizeDelta({landscapeWidth, size.Y});
    }
}
