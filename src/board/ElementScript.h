#pragma once

#include <string>

#include "board/FlyScript.h"
#include "engine/GameObject.h"
#include "engine/ObjectHandle.h"

class CardScript;

// One link of a pile's chain: the holder `current` carries one card object, and the following element of the
// pile hangs under the anchor `next`, whose local position is the fan offset to the next card. Moving an element
// moves every card stacked above it.
class ElementScript : public FlyScript {
public:
    // The template's kind: elements of one template have the same id (the template's name).
    std::string id;
    Engine::ObjectHandle<Engine::GameObject> current;
    Engine::ObjectHandle<Engine::GameObject> next;

    // Hands this element's card and the elements above it to substitute, puts substitute in this element's place
    // and takes this element out of the hierarchy; the caller destroys the one it no longer needs.
    void Replace(ElementScript& substitute);
    // Takes this element and every element above it out of the list of its pile view, when it has one.
    void DetachFromStack();
    void BringCurrentToFront(int extraValue);
    void BringCurrentToBack();

    // The card object in the holder, or null.
    Engine::GameObject* CardObject() const;
    CardScript* Card() const;
    // The element hanging under `next`, or null.
    ElementScript* Following() const;
};
