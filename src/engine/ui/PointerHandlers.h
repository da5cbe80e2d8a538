#pragma once

#include "engine/Vector.h"

namespace Engine::UI {

// What a pointer event tells its handler. Positions in screen pixels from the bottom-left corner.
struct PointerEventData {
    Vector2 Position;
    Vector2 PressPosition;
    // Since the previous event of this press.
    Vector2 Delta;
};

// Components that react to the pointer implement these. An event goes to the handlers on the object the
// pointer hit or, when it has none of that kind, on its nearest ancestor that has one.
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& event) = 0;
};

// The release of a press that went down on this handler, wherever the pointer is then.
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& event) = 0;
};

// A release over the handler that took the press.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& event) = 0;
};

// The pointer came over the object or one of its descendants, or left them.
class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& event) = 0;
};

class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& event) = 0;
};

// Drags begin once the pointer moved DragThreshold pixels from where it went down. When the dragged handler is
// not the pressed one (a list dragged by one of its buttons), the press is cancelled: it gets its release and
// no click.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& event) { (void)event; }
    virtual void OnDrag(const PointerEventData& event) = 0;
    virtual void OnEndDrag(const PointerEventData& event) { (void)event; }
};

// The selected object gained or lost the selection (see EventSystem::SetSelected).
class SelectHandler {
public:
    virtual ~SelectHandler() = default;
    virtual void OnSelect() = 0;
    virtual void OnDeselect() = 0;
};

} // namespace Engine::UI
