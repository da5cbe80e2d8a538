#pragma once

#include "engine/Rect.h"
#include "engine/Vector.h"

namespace Engine::UI {

class RectTransform;

// Where an interface object's own coordinates (from its pivot) land in screen pixels from the bottom-left
// corner: a scale, then a shift. Interface objects do not rotate.
struct Placement {
    Vector2 Origin;
    Vector2 Scale{1, 1};

    Vector2 Apply(Vector2 local) const { return {Origin.X + local.X * Scale.X, Origin.Y + local.Y * Scale.Y}; }
    // The rect's corners placed, lowest corner first whatever the scale's signs.
    Rect Apply(const Rect& local) const;
    // The placement of a child of the object this places.
    Placement Child(const RectTransform& child) const;
};

} // namespace Engine::UI
