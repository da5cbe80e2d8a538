/*
 * Turns each frame's mouse state into press, drag and release calls on a single target. Begin
 * chooses the target on the frame of the press and records it in the shared Press, and ToPressed
 * reads that record until the release clears it. The record holds handles, which are resolved
 * again on each use, so a target that has gone gets no call.
 */
#include "engine/PointerRouter.h"

#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/EnabledComponents.h"
#include "engine/GuardedCall.h"
#include "engine/Input.h"
#include "engine/MouseHandler.h"
#include "engine/Physics.h"
#include "engine/PointerLayer.h"

namespace Engine {
namespace {

// At most one of the two is set, because Begin returns as soon as a layer takes the press.
struct Press {
    ObjectHandle<Component> layer;
    ObjectHandle<BoxCollider> collider;
};

Press& Current() {
    static Press press;
    return press;
}

template <class Call>
void ForEachHandler(const GameObject& object, Call&& call) {
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& component = object.ComponentAt(i);
        if (auto* handler = dynamic_cast<MouseHandler*>(&component); handler && component.IsActiveAndEnabled())
            GuardedCall([&] { call(*handler); });
    }
}

template <class Call>
void ToPressed(Call&& toLayer, void (MouseHandler::*toHandler)()) {
    Press& press = Current();
    if (Component* layer = press.layer.Get())
        GuardedCall([&] { toLayer(*dynamic_cast<PointerLayer*>(layer)); });
    else if (BoxCollider* collider = press.collider.Get())
        ForEachHandler(collider->Object(), [&](MouseHandler& handler) { (handler.*toHandler)(); });
}

void Begin(const Scene& scene, Vector2 position) {
    Press& press = Current();
    // Cleared first, so a press that hits nothing leaves no earlier target to receive its drags.
    press = {};
    for (PointerLayer* layer : EnabledComponents<PointerLayer>(scene)) {
        bool taken = false;
        GuardedCall([&] { taken = layer->OnPointerPress(position); });
        if (taken) {
            press.layer = dynamic_cast<Component*>(layer);
            return;
        }
    }
    const Camera* camera = Camera::Main();
    if (!camera)
        return;
    if (const auto hit = Physics::Raycast(camera->ScreenPointToRay(position))) {
        // Recorded before the handlers run, so a Reset made inside OnMouseDown is not undone
        // afterwards.
        press.collider = hit->Collider;
        ForEachHandler(hit->Collider->Object(), [](MouseHandler& handler) { handler.OnMouseDown(); });
    }
}

} // namespace

void PointerRouter::Dispatch(const Scene& scene) {
    const Vector2 position = Input::MousePosition();
    if (Input::GetMouseButtonDown())
        Begin(scene, position);
    else if (Input::GetMouseButton())
        ToPressed([&](PointerLayer& layer) { layer.OnPointerDrag(position); }, &MouseHandler::OnMouseDrag);
    // Tested apart from the branches above, so a press and release within one frame deliver both
    // calls.
    if (Input::GetMouseButtonUp()) {
        ToPressed([&](PointerLayer& layer) { layer.OnPointerRelease(position); }, &MouseHandler::OnMouseUp);
        Current() = {};
    }
}

void PointerRouter::Reset() { Current() = {}; }

} // namespace Engine
