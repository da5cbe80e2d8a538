#pragma once

#include <utility>

#include "engine/Component.h"
#include "engine/Rect.h"
#include "engine/Vector.h"
#include "engine/ui/Placement.h"

namespace Engine::UI {

class Canvas;

// The rectangle of an interface object inside its parent's. The anchors are fractions of the parent's rect; the
// pivot a fraction of this rect; the anchored position moves the pivot away from the point between the anchors
// that the pivot picks; the size delta is what the rect adds to the distance between the anchors. The offsets
// are the corners' distances from their anchors, another view of the same values:
// OffsetMin = AnchoredPosition - SizeDelta * Pivot, OffsetMax = AnchoredPosition + SizeDelta * (1 - Pivot).
// Units are the canvas's (pixels over the canvas scale factor), y up. The object's local position moves the
// rect further and its local scale scales it around the pivot (animations move and scale objects); neither
// changes the layout. Changing a value lays the canvas out again before its next frame.
class RectTransform : public Component {
public:
    Vector2 AnchorMin() const { return anchorMin; }
    Vector2 AnchorMax() const { return anchorMax; }
    Vector2 Pivot() const { return pivot; }
    Vector2 AnchoredPosition() const { return anchoredPosition; }
    Vector2 SizeDelta() const { return sizeDelta; }
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetAnchorMin(Vector2 value);
    void SetAnchorMax(Vector2 value);
    void SetPivot(Vector2 value);
    void SetAnchoredPosition(Vector2 value);
    void SetSizeDelta(Vector2 value);
    // Move one corner, the other staying where it is.
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);
    // Anchors at both corners of the parent, no offsets: the rect fills its parent.
    void Stretch();

    // As of the last layout: the rect in its own units around the pivot, and the pivot's place in the parent's
    // rect (from the parent's pivot).
    Engine::Rect GetRect() const { return rect; }
    Vector2 LocalPivotPosition() const { return localPivotPosition; }
    // The rect in screen pixels from the bottom-left corner, through the positions and scales of this object
    // and its ancestors.
    Engine::Rect WorldRect() const;
    Placement WorldPlacement() const;

    // Lays the canvas out again before its next frame (for changes the rect cannot see, such as a new parent).
    void SetLayoutDirty() const;
    // The nearest canvas on this object or above it; null outside every canvas.
    Canvas* OwnerCanvas() const;

protected:
    void OnEnable() override { SetLayoutDirty(); }
    void OnDisable() override { SetLayoutDirty(); }

private:
    friend class LayoutPass;

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};
    Engine::Rect rect;
    Vector2 localPivotPosition;
};

// Lays the canvas of owner's object out again before its next frame.
void SetLayoutDirty(const Component& owner);

// Sets a setting of owner that the layout depends on; a real change lays the canvas out again.
template <class T>
void ChangeLayoutSetting(const Component& owner, T& field, T value) {
    if (field == value)
        return;
    field = std::move(value);
    SetLayoutDirty(owner);
}

} // namespace Engine::UI
