/*
 * Walks a canvas's tree and writes each reached object's rect, measured from its own pivot, and
 * its pivot's position in the parent's coordinates. Run seeds the root from the canvas size;
 * Children then alternates between arranging, placing and descending, so a parent's rect is final
 * before its children read it.
 */
#include "engine/ui/LayoutPass.h"

#include "engine/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VectorMath.h"

namespace Engine::UI {

void LayoutPass::Run(RectTransform& root, Vector2 canvasSize) {
    // The root covers the canvas, its pivot in the middle, placed from the canvas's bottom-left corner.
    root.anchorMin = root.anchorMax = {0, 0};
    root.pivot = {0.5f, 0.5f};
    root.sizeDelta = canvasSize;
    root.anchoredPosition = root.localPivotPosition = canvasSize * 0.5f;
    root.rect = {-canvasSize.X / 2, -canvasSize.Y / 2, canvasSize.X, canvasSize.Y};
    Children(root);
}

void LayoutPass::Place(RectTransform& transform, const RectTransform& parent) {
    const Rect& area = parent.rect;
    const Vector2 parentSize{area.Width, area.Height};
    // Stretched anchors 0 and 1 in a parent 400 wide with a size delta of -40 give 360.
    const Vector2 size = parentSize * (transform.anchorMax - transform.anchorMin) + transform.sizeDelta;
    const Vector2 anchor =
        Vector2{area.X, area.Y} + parentSize * Lerp(transform.anchorMin, transform.anchorMax, transform.pivot);
    transform.localPivotPosition = anchor + transform.anchoredPosition;
    transform.rect = {-transform.pivot.X * size.X, -transform.pivot.Y * size.Y, size.X, size.Y};
}

void LayoutPass::Children(const RectTransform& transform) {
    const GameObject& object = transform.Object();
    // Must come before the loop, since it changes the anchors and sizes that Place reads.
    if (const auto* group = object.GetComponent<LayoutGroup>(); group && group->IsActiveAndEnabled())
        group->ArrangeChildren(transform);
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        const GameObject& child = object.Child(i);
        auto* childTransform = child.GetComponent<RectTransform>();
        // Skipping a child skips its whole subtree.
        if (!child.ActiveSelf() || !childTransform)
            continue;
        Place(*childTransform, transform);
        Children(*childTransform);
    }
}

} // namespace Engine::UI
