/*
 * Turns raw presses, drags and releases into enter, exit, down, up, click, drag and select calls
 * on the components of the object hit or its ancestors. Each step first updates the shared event
 * and the set of objects under the pointer, then calls handlers. Press chooses the objects that
 * take the press and the drag, and Drag and Release keep to that choice wherever the pointer goes.
 * All state sits in one static State, so there is one pointer and one selection for the whole
 * program. Objects are remembered through handles, which are resolved again at each step.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "engine/GuardedCall.h"
#include "engine/ui/PointerHandlers.h"

namespace Engine::UI {
namespace {

// Lives across calls. pressed and dragged are chosen at the press and cleared at the release,
// while selected outlasts the gesture.
struct State {
    ObjectHandle<GameObject> pressed;
    ObjectHandle<GameObject> dragged;
    ObjectHandle<GameObject> selected;
    // The object under the pointer and its ancestors, innermost first.
    std::vector<ObjectHandle<GameObject>> entered;
    PointerEventData event;
    bool eligibleForClick = false;
    bool dragging = false;
};

State& Current() {
    static State state;
    return state;
}

// Calls every active handler of the kind on this one object, without going up to its parents.
// Returns whether there was one; a null object has none.
template <class Handler, class Call>
bool Execute(GameObject* object, Call&& call) {
    if (!object)
        return false;
    bool handled = false;
    for (Handler* handler : object->GetComponents<Handler>())
        if (dynamic_cast<Component*>(handler)->IsActiveAndEnabled()) {
            GuardedCall([&] { call(*handler); });
            handled = true;
        }
    return handled;
}

// The object itself or its nearest ancestor with an active handler of the kind.
template <class Handler>
GameObject* HandlerOf(GameObject* object) {
    for (; object; object = object->Parent())
        for (Handler* handler : object->GetComponents<Handler>())
            if (dynamic_cast<Component*>(handler)->IsActiveAndEnabled())
                return object;
    return nullptr;
}

// Compares the old and new chains of ancestors and tells only the difference: moving between two
// siblings exits one and enters the other, while their common parents hear nothing. A null hit
// exits everything.
void MoveOver(GameObject* hit) {
    State& state = Current();
    std::vector<ObjectHandle<GameObject>> now;
    for (GameObject* object = hit; object; object = object->Parent())
        now.emplace_back(object);
    const auto contains = [](const std::vector<ObjectHandle<GameObject>>& list, const ObjectHandle<GameObject>& item) {
        return std::find(list.begin(), list.end(), item) != list.end();
    };
    // The new chain is stored before any handler runs, so both loops work on local copies and not
    // on the shared list.
    const std::vector<ObjectHandle<GameObject>> before = std::exchange(state.entered, now);
    for (const auto& left : before)
        if (left && !contains(now, left))
            Execute<PointerExitHandler>(left.Get(),
                                        [&](PointerExitHandler& handler) { handler.OnPointerExit(state.event); });
    // Enters run from the outermost object inwards, the reverse of the exits.
    for (auto came = now.rbegin(); came != now.rend(); ++came)
        if (*came && !contains(before, *came))
            Execute<PointerEnterHandler>(came->Get(),
                                         [&](PointerEnterHandler& handler) { handler.OnPointerEnter(state.event); });
}

// Delta is the step from the last known position, so it must be worked out before Position is
// overwritten.
void Move(Vector2 position) {
    State& state = Current();
    state.event.Delta = {position.X - state.event.Position.X, position.Y - state.event.Position.Y};
    state.event.Position = position;
}

bool IsOver(GameObject* object) {
    const auto& entered = Current().entered;
    return object && std::find(entered.begin(), entered.end(), ObjectHandle<GameObject>(object)) != entered.end();
}

} // namespace

// The press goes to the nearest object that handles pointer down, or failing that, the nearest
// that handles clicks. The drag handler is looked up separately and may be a different object,
// such as an ancestor of the pressed one.
void EventSystem::Press(GameObject* hit, Vector2 position) {
    State& state = Current();
    state.event = {position, position, {}};
    state.dragging = false;
    MoveOver(hit);
    GameObject* pressed = HandlerOf<PointerDownHandler>(hit);
    if (!pressed)
        pressed = HandlerOf<PointerClickHandler>(hit);
    // Happens before the down handlers run, so a selection made by one of them is not cleared
    // again. Pressing the selected object itself keeps it selected.
    if (state.selected.Get() && state.selected.Get() != pressed)
        SetSelected(nullptr);
    state.pressed = pressed;
    state.eligibleForClick = true;
    state.dragged = HandlerOf<DragHandler>(hit);
    Execute<PointerDownHandler>(pressed, [&](PointerDownHandler& handler) { handler.OnPointerDown(state.event); });
}

void EventSystem::Drag(GameObject* hit, Vector2 position) {
    State& state = Current();
    Move(position);
    MoveOver(hit);
    GameObject* dragged = state.dragged.Get();
    if (!dragged)
        return;
    if (!state.dragging) {
        const float dx = position.X - state.event.PressPosition.X;
        const float dy = position.Y - state.event.PressPosition.Y;
        // Compares squares to avoid a root: with a threshold of 10, a move of (6, 7) gives 85 and
        // waits, while (6, 8) gives 100 and starts the drag.
        if (dx * dx + dy * dy < DragThreshold * DragThreshold)
            return;
        state.dragging = true;
        Execute<DragHandler>(dragged, [&](DragHandler& handler) { handler.OnBeginDrag(state.event); });
        // The drag takes over from a different pressed object, which gets its pointer up now and
        // no click later. When one object takes both, it keeps its press and can still be clicked
        // at the release.
        if (GameObject* pressed = state.pressed.Get(); pressed && pressed != dragged) {
            Execute<PointerUpHandler>(pressed, [&](PointerUpHandler& handler) { handler.OnPointerUp(state.event); });
            state.pressed = nullptr;
            state.eligibleForClick = false;
        }
    }
    if (state.event.Delta.X != 0 || state.event.Delta.Y != 0)
        Execute<DragHandler>(dragged, [&](DragHandler& handler) { handler.OnDrag(state.event); });
}

// Calls up, then click, then end of drag. The pointer must still count as over the pressed object
// for a click, so the chain is emptied only at the end.
void EventSystem::Release(GameObject* hit, Vector2 position) {
    State& state = Current();
    Move(position);
    MoveOver(hit);
    GameObject* pressed = state.pressed.Get();
    Execute<PointerUpHandler>(pressed, [&](PointerUpHandler& handler) { handler.OnPointerUp(state.event); });
    // Being over a descendant also counts, because the chain holds all ancestors of the object
    // hit.
    if (pressed && state.eligibleForClick && IsOver(pressed))
        Execute<PointerClickHandler>(pressed,
                                     [&](PointerClickHandler& handler) { handler.OnPointerClick(state.event); });
    if (GameObject* dragged = state.dragged.Get(); dragged && state.dragging)
        Execute<DragHandler>(dragged, [&](DragHandler& handler) { handler.OnEndDrag(state.event); });
    state.pressed = nullptr;
    state.dragged = nullptr;
    state.dragging = false;
    MoveOver(nullptr);
}

GameObject* EventSystem::CurrentSelected() { return Current().selected.Get(); }

void EventSystem::SetSelected(GameObject* object) {
    State& state = Current();
    GameObject* previous = state.selected.Get();
    if (previous == object)
        return;
    // Stored before the handlers run, so CurrentSelected already gives the new object inside
    // OnDeselect and OnSelect.
    state.selected = object;
    Execute<SelectHandler>(previous, [](SelectHandler& handler) { handler.OnDeselect(); });
    Execute<SelectHandler>(object, [](SelectHandler& handler) { handler.OnSelect(); });
}

// Only drops the state: no exit, pointer up, end of drag or deselect handler is called.
void EventSystem::Reset() { Current() = {}; }

} // namespace Engine::UI
