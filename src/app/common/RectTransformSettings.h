/*
 * Copies a rect's two anchors and anchored position when constructed and writes them back in
 * ApplyTo, to the same rect or to another. Pivot and size are not part of the copy, so restoring
 * does not bring back changes made to them.
 */
#pragma once

#include "engine/Vector.h"
#include "engine/ui/RectTransform.h"

// A rect's anchors and position, kept to be put back later.
struct RectTransformSettings {
    Engine::Vector2 anchorMin;
    Engine::Vector2 anchorMax;
    Engine::Vector2 anchoredPosition;

    explicit RectTransformSettings(const Engine::UI::RectTransform& rect)
        : anchorMin(rect.AnchorMin()), anchorMax(rect.AnchorMax()), anchoredPosition(rect.AnchoredPosition()) {}

    void ApplyTo(Engine::UI::RectTransform& rect) const {
        rect.SetAnchorMax(anchorMax);
        rect.SetAnchorMin(anchorMin);
        rect.SetAnchoredPosition(anchoredPosition);
    }
};
