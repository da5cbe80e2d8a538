/*
 * Measures a group's children and places them one axis at a time. LayoutSizes adds up what the
 * children want, so that a group can itself be a child of another group; ArrangeChildren weighs
 * the same children against the room there really is and writes their anchors, sizes and
 * positions. Both go through LaidOutChildren, ChildSizes and Totals, so a change to those affects
 * the wanted size and the arrangement alike.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VectorMath.h"

namespace Engine::UI {
namespace {

// The child's size along the axis as its own anchors and size delta make it in a parent of that size.
float OwnSize(const RectTransform& child, int axis, float parentSize) {
    // In a parent of 400, anchors 0.25 and 0.75 with a size delta of -20 give 180. With equal
    // anchors the size delta alone is the size.
    return parentSize * (Axis(child.AnchorMax(), axis) - Axis(child.AnchorMin(), axis)) + Axis(child.SizeDelta(), axis);
}

// Anchors the child to the parent's top-left corner and puts its near edge at position (from the parent's left
// or top edge inside), giving it size.
void Place(RectTransform& child, int axis, float position, float size) {
    const float anchor = axis == 0 ? 0.0f : 1.0f;
    Vector2 anchorMin = child.AnchorMin();
    Vector2 anchorMax = child.AnchorMax();
    Vector2 sizeDelta = child.SizeDelta();
    Vector2 anchored = child.AnchoredPosition();
    SetAxis(anchorMin, axis, anchor);
    SetAxis(anchorMax, axis, anchor);
    SetAxis(sizeDelta, axis, size);
    const float pivot = Axis(child.Pivot(), axis);
    // Positions grow downwards but y grows upwards, hence the minus signs. Position 10, size 40
    // and pivot 0.5 give 30 across, and -30 down from the top edge.
    SetAxis(anchored, axis, axis == 0 ? position + size * pivot : -position - size * (1 - pivot));
    child.SetAnchorMin(anchorMin);
    child.SetAnchorMax(anchorMax);
    child.SetSizeDelta(sizeDelta);
    child.SetAnchoredPosition(anchored);
}

} // namespace

AxisSizes LayoutGroup::LayoutSizes(int axis, float width) const {
    const float innerWidth = width - padding.Left - padding.Right;
    const auto* self = GetComponent<RectTransform>();
    // The width asked about may be new, but the height comes from the group's current rect.
    const float parentSize = axis == 0 ? width : (self ? self->GetRect().Height : 0);
    std::vector<AxisSizes> sizes;
    for (const RectTransform* child : LaidOutChildren()) {
        // Used for measuring heights: a vertical group that controls widths can offer the whole
        // inner width, otherwise the child's own width counts.
        const float childWidth = controlSize[0] && vertical ? innerWidth : OwnSize(*child, 0, innerWidth);
        sizes.push_back(ChildSizes(*child, axis, parentSize, childWidth));
    }
    return Totals(sizes, axis);
}

void LayoutGroup::ArrangeChildren(const RectTransform& self) const {
    const std::vector<RectTransform*> children = LaidOutChildren();
    const Vector2 size{self.GetRect().Width, self.GetRect().Height};
    const int along = vertical ? 1 : 0;
    // Widths first: wrapped text needs its width to know its height.
    for (int axis : {0, 1}) {
        const float available = Axis(size, axis);
        // On the vertical pass the children already have their new widths, since Place made their
        // anchors equal and stored the width as size delta; OwnSize then returns exactly that
        // width.
        std::vector<AxisSizes> sizes;
        for (const RectTransform* child : children)
            sizes.push_back(ChildSizes(*child, axis, available, OwnSize(*child, 0, size.X)));
        if (axis != along) {
            const float inner = available - PaddingAlong(axis);
            for (size_t i = 0; i < children.size(); ++i) {
                const AxisSizes& child = sizes[i];
                // Across the group each child is sized by itself. With 180 inside the padding, a
                // child of Min 50 and Preferred 120 gets 120, or the full 180 if it is flexible.
                const float room = std::clamp(inner, child.Min, child.Flexible > 0 ? available : child.Preferred);
                const float start = StartOffset(axis, available, room);
                // A child whose size is not controlled keeps it and is aligned within its room.
                if (controlSize[axis])
                    Place(*children[i], axis, start, room);
                else
                    Place(*children[i], axis, start + (room - OwnSize(*children[i], axis, available)) * Alignment(axis),
                          OwnSize(*children[i], axis, available));
            }
            continue;
        }
        const AxisSizes total = Totals(sizes, axis);
        float position = axis == 0 ? padding.Left : padding.Top;
        float flexibleShare = 0;
        const float surplus = available - total.Preferred;
        if (surplus > 0) {
            // Nobody takes the surplus, so the row as a whole is aligned. StartOffset adds the
            // padding itself, so it is taken off the total first.
            if (total.Flexible == 0)
                position = StartOffset(axis, available, total.Preferred - PaddingAlong(axis));
            else
                flexibleShare = surplus / total.Flexible;
        }
        float minToPreferred = 0;
        // With Min 200, Preferred 300 and 250 available the factor is 0.5, and a child wanting 40
        // to 80 gets 60. Below the total Min it stays 0: children keep their Min and run past the
        // end. Equal totals are left out because they would divide by zero.
        if (total.Min != total.Preferred)
            minToPreferred = std::clamp((available - total.Min) / (total.Preferred - total.Min), 0.0f, 1.0f);
        for (size_t i = 0; i < children.size(); ++i) {
            const AxisSizes& child = sizes[i];
            const float cell =
                child.Min + (child.Preferred - child.Min) * minToPreferred + child.Flexible * flexibleShare;
            if (controlSize[axis]) {
                Place(*children[i], axis, position, cell);
            } else {
                const float own = OwnSize(*children[i], axis, available);
                Place(*children[i], axis, position + (cell - own) * Alignment(axis), own);
            }
            // Advances by the cell, not by the child's own size, so a smaller child still uses up
            // its share.
            position += cell + spacing;
        }
    }
}

std::vector<RectTransform*> LayoutGroup::LaidOutChildren() const {
    std::vector<RectTransform*> children;
    const GameObject& object = Object();
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        const GameObject& child = object.Child(i);
        auto* transform = child.GetComponent<RectTransform>();
        const auto* element = child.GetComponent<LayoutElement>();
        // IgnoreLayout counts only while its LayoutElement is enabled.
        if (child.ActiveSelf() && transform && !(element && element->IsActiveAndEnabled() && element->IgnoreLayout()))
            children.push_back(transform);
    }
    return children;
}

AxisSizes LayoutGroup::ChildSizes(const RectTransform& child, int axis, float parentSize, float width) const {
    AxisSizes sizes;
    if (controlSize[axis]) {
        sizes = LayoutSizesOf(child.Object(), axis, width);
    } else {
        // Min equals Preferred, so a size the group does not control is never squeezed.
        sizes.Min = sizes.Preferred = OwnSize(child, axis, parentSize);
    }
    // This applies to uncontrolled children too: their cell grows, while their size stays.
    if (forceExpand[axis])
        sizes.Flexible = std::max(sizes.Flexible, 1.0f);
    return sizes;
}

// Sums along the group's axis and takes the largest child across it. Preferred sizes 50 and 70
// with padding 10 at both ends and spacing 5 give 145 along and 90 across.
AxisSizes LayoutGroup::Totals(const std::vector<AxisSizes>& sizes, int axis) const {
    const float edges = PaddingAlong(axis);
    AxisSizes total{edges, edges, 0};
    const bool along = axis == (vertical ? 1 : 0);
    for (const AxisSizes& child : sizes) {
        if (along) {
            total.Min += child.Min;
            total.Preferred += child.Preferred;
            total.Flexible += child.Flexible;
        } else {
            total.Min = std::max(total.Min, edges + child.Min);
            total.Preferred = std::max(total.Preferred, edges + child.Preferred);
            total.Flexible = std::max(total.Flexible, child.Flexible);
        }
    }
    // The check also keeps the unsigned size() - 1 from wrapping round when there are no children;
    // the total is then just the padding.
    if (along && sizes.size() > 1) {
        total.Min += spacing * (sizes.size() - 1);
        total.Preferred += spacing * (sizes.size() - 1);
    }
    total.Preferred = std::max(total.Preferred, total.Min);
    return total;
}

float LayoutGroup::StartOffset(int axis, float available, float required) const {
    // With 200 available, 10 of padding at both ends and 100 required, 80 is left; a fraction of
    // 0.5 starts at 50.
    const float surplus = available - (required + PaddingAlong(axis));
    return (axis == 0 ? padding.Left : padding.Top) + surplus * Alignment(axis);
}

float LayoutGroup::PaddingAlong(int axis) const {
    return static_cast<float>(axis == 0 ? padding.Left + padding.Right : padding.Top + padding.Bottom);
}

float LayoutGroup::Alignment(int axis) const {
    return axis == 0 ? HorizontalFraction(childAlignment) : VerticalFraction(childAlignment);
}

} // namespace Engine::UI
