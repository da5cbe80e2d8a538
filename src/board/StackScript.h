#pragma once

#include <optional>
#include <string>
#include <vector>

#include "board/ElementScript.h"
#include "board/StackConfiguration.h"
#include "engine/CallbackList.h"
#include "engine/Component.h"
#include "engine/MouseHandler.h"
#include "engine/ObjectHandle.h"
#include "engine/Vector.h"
#include "model/Card.h"
#include "model/Stack.h"

class SolitaireSessionScript;

// The view of one model pile: its cards as a chain of elements, bottom to top, each hanging under the anchor of
// the one below, so the anchors' offsets make the fan of a tableau pile and the spread of the waste. The view
// never decides a move: the board controller calls it when the model reports a change, and it re-forms its
// chain and animates the cards. Between changes the chain holds the model's cards in the model's order, face
// down first, every element and card at rest at local 0.
class StackScript : public Engine::Component, public Engine::MouseHandler {
public:
    // Element templates by name.
    std::string regularElement;
    std::string flippedElement;
    std::string condensedFlippedElement;
    std::string singleFlippedElement;
    // Not owned: the board's model pile.
    Solitaire::Common::Stack* Stack = nullptr;
    std::vector<Engine::ObjectHandle<ElementScript>> elements;
    // The pile's own collider was released.
    Engine::CallbackList<Engine::GameObject&> MouseClicked;
    bool IsWaste = false;
    StackConfiguration stackConfiguration;

    // The element kinds for a face-up card: spread, and condensed below the spread ones.
    const std::string& FlippedElement() const;
    const std::string& CondensedFlippedElement() const;
    // Where the next element hangs: the last element's anchor, or the view itself.
    Engine::GameObject& NextElement() const;

    // Builds the chain of a model pile, making each card view from the card template.
    void AddCards(const std::string& cardPrefab, Solitaire::Common::Stack& stack, SolitaireSessionScript& sessionScript,
                  const std::optional<StackConfiguration>& configuration);
    // Re-forms the face-up run: the element kinds (spread or condensed) and the fan.
    void CondenseStack(float delay, bool animateCards);
    void UpdateStackOffsets();
    // After the model turned the top count face-down cards up.
    void FlipCard(int count);
    // After the model turned the top count face-up cards down.
    void FlopCard(int count);
    // After the model recycled the waste into the stock, and after it undid that.
    void Rotate();
    void UnRotate();
    // Moves the card with the run above it onto this pile.
    void AppendStack(Engine::GameObject& cardObject, bool animateElement);
    // A world landing point counted from the top of the pile (see the hint).
    Engine::Vector3 PositionFromTop(int removeCardFromTopCount, const StackScript* refStackScript) const;
    bool IsNonTopmostWasteCard(const Solitaire::Common::Card& card) const;

    void OnMouseUp() override;

    // The fan's step of an empty pile, for landing points beyond its top.
    static constexpr float EmptyPileStep = 0.052674f;

private:
    // A fresh element of the template, at the root of the scene.
    static ElementScript& MakeElement(const std::string& kind);
    // Hangs the chain's new top element, holding the card, under parent; returns it.
    ElementScript& Chain(const std::string& kind, Engine::GameObject& cardObject, Engine::GameObject& parent);
    // The chain rebuilt from cards in order, each in a fresh element of kind.
    void Rebuild(const std::vector<Engine::GameObject*>& cards, const std::string& kind, bool flipped);
    // element, or a fresh one of kind in its place when its kind differs.
    ElementScript& OfKind(ElementScript& element, const std::string& kind);
    std::vector<ElementScript*> Live() const;
    void SendElementsBack() const;
};
