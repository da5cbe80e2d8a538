/*
 * Combines what an object's content wants with what its LayoutElement prescribes, for one axis.
 */
#include "engine/ui/LayoutSource.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/LayoutElement.h"

namespace Engine::UI {

AxisSizes LayoutSizesOf(const GameObject& object, int axis, float width) {
    AxisSizes sizes;
    for (const LayoutSource* source : object.GetComponents<LayoutSource>()) {
        // LayoutSource is no Component itself, so a class implementing it must also derive from
        // Component, or this cast yields null.
        if (!dynamic_cast<const Component*>(source)->IsActiveAndEnabled())
            continue;
        const AxisSizes own = source->LayoutSizes(axis, width);
        sizes = {std::max(sizes.Min, own.Min), std::max(sizes.Preferred, own.Preferred),
                 std::max(sizes.Flexible, own.Flexible)};
    }
    if (const auto* element = object.GetComponent<LayoutElement>(); element && element->IsActiveAndEnabled()) {
        // Zero counts as set: a PreferredWidth of 0 overrides the content, -1 does not.
        const auto pick = [](float set, float content) { return set >= 0 ? set : content; };
        sizes.Min = pick(axis == 0 ? element->MinWidth() : element->MinHeight(), sizes.Min);
        sizes.Preferred = pick(axis == 0 ? element->PreferredWidth() : element->PreferredHeight(), sizes.Preferred);
        sizes.Flexible = pick(axis == 0 ? element->FlexibleWidth() : element->FlexibleHeight(), sizes.Flexible);
    }
    // A Min of 100 lifts a Preferred of 60 to 100; LayoutGroup's clamping relies on this order.
    sizes.Preferred = std::max(sizes.Preferred, sizes.Min);
    return sizes;
}

} // namespace Engine::UI
