/*
 * Holds the anchor-based values of a rect and turns the last layout's result into screen space.
 * The setters go through ChangeLayoutSetting, which ignores an equal value and otherwise marks the
 * root canvas for a new layout; the offset setters and Stretch are built on them. WorldPlacement
 * climbs the parents recursively and applies each child's pivot, position and scale on the way
 * back. It reads localPivotPosition, so a value set since the last layout does not show yet.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/VectorMath.h"

namespace Engine::UI {

Vector2 RectTransform::OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }

Vector2 RectTransform::OffsetMax() const { return anchoredPosition + sizeDelta * (Vector2{1, 1} - pivot); }

void RectTransform::SetAnchorMin(Vector2 value) { ChangeLayoutSetting(*this, anchorMin, value); }
void RectTransform::SetAnchorMax(Vector2 value) { ChangeLayoutSetting(*this, anchorMax, value); }
void RectTransform::SetPivot(Vector2 value) { ChangeLayoutSetting(*this, pivot, value); }
void RectTransform::SetAnchoredPosition(Vector2 value) { ChangeLayoutSetting(*this, anchoredPosition, value); }
void RectTransform::SetSizeDelta(Vector2 value) { ChangeLayoutSetting(*this, sizeDelta, value); }

void RectTransform::SetOffsetMin(Vector2 value) {
    // Taken before either setter runs, because OffsetMin depends on both values they change. With
    // pivot 0.5, size 100 and position 0 the low corner is at -50; setting it to -30 gives shift
    // 20, size 80 and position 10, and the high corner stays at 50.
    const Vector2 shift = value - OffsetMin();
    SetSizeDelta(sizeDelta - shift);
    SetAnchoredPosition(anchoredPosition + shift * (Vector2{1, 1} - pivot));
}

void RectTransform::SetOffsetMax(Vector2 value) {
    // Size and position both grow here, and the pivot share cancels out in OffsetMin, so the low
    // corner stays put.
    const Vector2 shift = value - OffsetMax();
    SetSizeDelta(sizeDelta + shift);
    SetAnchoredPosition(anchoredPosition + shift * pivot);
}

void RectTransform::Stretch() {
    SetAnchorMin({0, 0});
    SetAnchorMax({1, 1});
    SetSizeDelta({0, 0});
    SetAnchoredPosition({0, 0});
}

Engine::Rect RectTransform::WorldRect() const { return WorldPlacement().Apply(rect); }

Placement RectTransform::WorldPlacement() const {
    const GameObject* parent = Object().Parent();
    const auto* parentTransform = parent ? parent->GetComponent<RectTransform>() : nullptr;
    const Canvas* canvas = GetComponent<Canvas>();
    // A root canvas covers the screen, whatever its object's transform says; its units are screen pixels over
    // its scale factor.
    if (!parentTransform || (canvas && canvas->IsRoot())) {
        const float scale = canvas ? canvas->ScaleFactor() : 1;
        return {localPivotPosition * scale, {scale, scale}};
    }
    return parentTransform->WorldPlacement().Child(*this);
}

void RectTransform::SetLayoutDirty() const {
    if (Canvas* canvas = OwnerCanvas())
        canvas->RootCanvas().SetLayoutDirty();
}

void SetLayoutDirty(const Component& owner) {
    if (const auto* transform = owner.GetComponent<RectTransform>())
        transform->SetLayoutDirty();
}

Canvas* RectTransform::OwnerCanvas() const { return GetComponentInParent<Canvas>(); }

} // namespace Engine::UI
