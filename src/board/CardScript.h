#pragma once

#include <cstdint>
#include <string>

#include "app/common/CardBack.h"
#include "app/common/CardSkin.h"
#include "board/FlyScript.h"
#include "board/SpriteFilter.h"
#include "engine/BoxCollider.h"
#include "engine/CallbackList.h"
#include "engine/MouseHandler.h"
#include "engine/ObjectHandle.h"
#include "engine/Task.h"
#include "engine/Vector.h"
#include "model/Card.h"

// The view of one card: its two faces in the chosen looks, and the pointer on it told apart as a tap or a drag
// and drop, both reported to the board controller. It never moves a card on its own account, except the element
// under the pointer while a drag is under way.
class CardScript : public FlyScript, public Engine::MouseHandler {
public:
    Engine::ObjectHandle<SpriteFilter> frontSpriteRenderer;
    Engine::ObjectHandle<SpriteFilter> backSpriteRenderer;
    CardSkin skin;
    // The last press: the pointer's ray hit this card first.
    bool HasBeenHitByRaycast = false;
    Solitaire::Common::Card card;
    bool flipped = false;
    // Where the card's element was on the screen, and its world offset from the pointer, when the press began.
    Engine::Vector3 elementScreenPoint{0, 0, 0};
    Engine::Vector3 offset{0, 0, 0};
    bool nonTopmostWasteCard = false;
    bool mouseButtonDown = false;
    // A drop, with the card's object.
    Engine::CallbackList<Engine::GameObject&> MouseReleased;
    // A tap, with the card's object.
    Engine::CallbackList<Engine::GameObject&> MouseClicked;
    // A press began on some card.
    static inline Engine::CallbackList<> OnMouseDownEvent;
    // Some card press is under way.
    static inline bool DragIsActive = false;
    Engine::ObjectHandle<Engine::BoxCollider> cardCollider;
    ::CardBack back;

    const Solitaire::Common::Card& Card() const { return card; }
    // Names the object after the card and shows it in the current looks.
    void SetCard(const Solitaire::Common::Card& value);
    bool Flipped() const { return flipped; }
    void SetFlipped(bool value) { flipped = value; }
    // "[CardScript: Card=(Ace of Spades), Flipped=True]".
    std::string ToString() const;

    // Chooses the looks from the settings and the catalogue, then loads them; a load that ends after a newer
    // choice is dropped.
    void UpdateCardSkin();

    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;

    // A release nearer than this (squared local units) to the card's place in its pile is a tap.
    static constexpr float TapDistanceSquared = 0.005f;

protected:
    void Awake() override;
    void Start() override;

private:
    Engine::Task<void> AssignSprites(uint64_t choice);

    uint64_t skinChoice = 0;
    Engine::Subscription cardBackChanged;
    Engine::Subscription cardFrontChanged;
};
