#pragma once

namespace Engine {

// Pointer callbacks of a component on an object with a collider (see PointerRouter): the press on the
// collider, a drag every later frame the pointer stays down, the release wherever the pointer then is.
class MouseHandler {
public:
    virtual ~MouseHandler() = default;
    virtual void OnMouseDown() {}
    virtual void OnMouseDrag() {}
    virtual void OnMouseUp() {}
};

} // namespace Engine
