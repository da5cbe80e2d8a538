#pragma once

#include "engine/Vector.h"

namespace Engine::UI {

class RectTransform;

// Computes the rects of a root canvas's tree from the top down: each object's rect from its parent's, after
// the parent's layout group has arranged it. Inactive objects keep their last rects.
class LayoutPass {
public:
    static void Run(RectTransform& root, Vector2 canvasSize);

private:
    static void Place(RectTransform& transform, const RectTransform& parent);
    static void Children(const RectTransform& transform);
};

} // namespace Engine::UI
