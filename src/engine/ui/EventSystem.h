#pragma once

#include "engine/Vector.h"

namespace Engine {
class GameObject;
}

namespace Engine::UI {

// Hands the pointer to the interface's handlers (see PointerHandlers.h): the root canvas feeds it each press,
// drag and release with the object the pointer is over. The pointer stands for one finger: it is over objects
// only while it is down, so a release leaves them all. Also keeps the one selected object (the input field
// being typed into); a press anywhere else clears the selection.
class EventSystem {
public:
    static constexpr float DragThreshold = 10;

    // hit is the object of the topmost raycast target under the pointer, or null.
    static void Press(GameObject* hit, Vector2 position);
    static void Drag(GameObject* hit, Vector2 position);
    static void Release(GameObject* hit, Vector2 position);

    static GameObject* CurrentSelected();
    // Deselects the previous object, then selects this one (none when null).
    static void SetSelected(GameObject* object);

    // Forgets the press under way, the objects under the pointer and the selection.
    static void Reset();
};

} // namespace Engine::UI
