#pragma once

namespace Engine {

class Scene;

// Hands the pointer to what it pressed, once a frame before Update. A press goes to the first pointer layer
// that takes it, else to the nearest collider on the main camera's ray (its object's mouse handlers get
// OnMouseDown). What was pressed gets a drag every later frame while the pointer is held and the release
// wherever it ends, as long as it exists.
class PointerRouter {
public:
    static void Dispatch(const Scene& scene);
    // Forgets the press under way.
    static void Reset();
};

} // namespace Engine
