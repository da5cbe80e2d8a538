/*
 * Works on a pile's chain through the hierarchy: a card is reached through the holder, the next
 * element through the anchor. Reparenting therefore carries the whole tail along, but the pile
 * view's separate list does not follow by itself, so DetachFromStack has to be called while the
 * element still hangs under that pile.
 */
#include "board/ElementScript.h"

#include <algorithm>

#include "board/CardScript.h"
#include "board/StackScript.h"

using Engine::GameObject;

namespace {

// Moves every child of from under to, each keeping its local values.
void MoveChildren(GameObject& from, GameObject& to) {
    // SetParent takes the child out of from, so index 0 is the next one each time.
    while (from.ChildCount() > 0)
        from.Child(0).SetParent(&to);
}

} // namespace

// Works on the hierarchy alone; the pile view's element list is left as it was.
void ElementScript::Replace(ElementScript& substitute) {
    MoveChildren(*current, *substitute.current);
    MoveChildren(*next, *substitute.next);
    substitute.Object().SetParent(Object().Parent());
    Object().SetParent(nullptr);
}

void ElementScript::DetachFromStack() {
    StackScript* stack = GetComponentInParent<StackScript>(true);
    if (!stack)
        return;
    const std::vector<ElementScript*> leaving = Object().GetComponentsInChildren<ElementScript>(true);
    std::erase_if(stack->elements, [&leaving](const Engine::ObjectHandle<ElementScript>& element) {
        // Handles whose element is gone are dropped in the same pass.
        return !element || std::find(leaving.begin(), leaving.end(), element.Get()) != leaving.end();
    });
}

void ElementScript::BringCurrentToFront(int extraValue) {
    // A larger extraValue lies further back: with the default of -500, a value of 10 gives -490.
    current->LocalPosition[2] = BringToFrontZ + static_cast<float>(extraValue);
}

void ElementScript::BringCurrentToBack() { current->LocalPosition[2] = 0; }

GameObject* ElementScript::CardObject() const {
    GameObject* holder = current.Get();
    return holder && holder->ChildCount() > 0 ? &holder->Child(0) : nullptr;
}

CardScript* ElementScript::Card() const {
    GameObject* card = CardObject();
    return card ? card->GetComponent<CardScript>() : nullptr;
}

ElementScript* ElementScript::Following() const {
    GameObject* anchor = next.Get();
    for (size_t i = 0; anchor && i < anchor->ChildCount(); ++i)
        if (auto* element = anchor->Child(i).GetComponent<ElementScript>())
            return element;
    return nullptr;
}
