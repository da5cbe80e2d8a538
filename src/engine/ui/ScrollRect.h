#pragma once

#include "engine/Component.h"
#include "engine/ObjectHandle.h"
#include "engine/Vector.h"
#include "engine/ui/PointerHandlers.h"

namespace Engine::UI {

class RectTransform;

// Lets the player drag Content around inside Viewport (its own rect when unset), on the axes allowed. The
// content is held so that it never leaves a gap inside the viewport: content larger than the viewport stops
// at its edges, smaller content stays at the viewport's top and left edges. A RectMask on the viewport clips
// what lies outside it.
class ScrollRect : public Component, public DragHandler {
public:
    ObjectHandle<RectTransform> Content;
    ObjectHandle<RectTransform> Viewport;
    bool Horizontal = true;
    bool Vertical = true;

    void OnBeginDrag(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;

private:
    Vector2 startPosition;
};

} // namespace Engine::UI
