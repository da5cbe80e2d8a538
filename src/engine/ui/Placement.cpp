/*
 * Maps a rect to screen space by placing two opposite corners and sorting them again, and chains a
 * child's placement onto its parent's.
 */
#include "engine/ui/Placement.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

Rect Placement::Apply(const Rect& local) const {
    const Vector2 a = Apply(Vector2{local.X, local.Y});
    const Vector2 b = Apply(Vector2{local.X + local.Width, local.Y + local.Height});
    return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::abs(b.X - a.X), std::abs(b.Y - a.Y)};
}

Placement Placement::Child(const RectTransform& child) const {
    const GameObject& object = child.Object();
    // The summed point goes through this placement's scale: under scale 2, a LocalPosition of 10
    // moves the child 20 pixels.
    const Vector2 pivot = child.LocalPivotPosition();
    return {Apply(Vector2{pivot.X + object.LocalPosition[0], pivot.Y + object.LocalPosition[1]}),
            {Scale.X * object.LocalScale[0], Scale.Y * object.LocalScale[1]}};
}

} // namespace Engine::UI
