/*
 * Shows one card and turns pointer events on it into drags, clicks and releases. A change of card
 * or of the looks in the preferences runs UpdateCardSkin, which starts a numbered load in
 * AssignSprites; only the newest load may set the final sprites. For the pointer, OnMouseDown
 * checks the hit and records the grab offset, OnMouseDrag moves the card's whole element by it,
 * and OnMouseUp decides between click and release by the distance moved. The session's card lock
 * blocks presses, drags and clicks.
 */
#include "board/CardScript.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "app/common/CustomizationManager.h"
#include "app/common/SolitaireResourceManager.h"
#include "board/ElementScript.h"
#include "board/SolitaireSessionScript.h"
#include "board/StackScript.h"
#include "engine/Camera.h"
#include "engine/FireAndForget.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/WorldTransform.h"
#include "gamedata/Preferences.h"
#include "platform/core/SDK.h"

using Engine::GameObject;
using Engine::Vector3;
using Solitaire::Persistence::Preferences;

namespace {

std::string TrueOrFalse(bool value) { return value ? "True" : "False"; }

// Empty text counts as blank too. The unsigned char parameter matters, since isspace is undefined
// for negative values.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

// The world point under the pointer at the given depth beyond the camera.
Vector3 PointerWorld(const Engine::Camera& camera, float depth) {
    const Engine::Vector2 pointer = Engine::Input::MousePosition();
    return camera.ScreenToWorldPoint({pointer.X, pointer.Y, depth});
}

} // namespace

void CardScript::Awake() { cardCollider = GetComponent<Engine::BoxCollider>(); }

void CardScript::Start() {
    UpdateCardSkin();
    auto& preferences = Preferences::Instance();
    // Subscribed in Start, after the first skin update, so that cards already on the table follow
    // later changes.
    cardBackChanged = preferences.CardBackChanged.Add([this] { UpdateCardSkin(); });
    cardFrontChanged = preferences.CardFrontChanged.Add([this] { UpdateCardSkin(); });
}

void CardScript::SetCard(const Solitaire::Common::Card& value) {
    card = value;
    Object().Name = "Card" + card.ToString();
    // The front depends on the card, so a new value needs a new choice of sprites.
    UpdateCardSkin();
}

std::string CardScript::ToString() const {
    return "[CardScript: Card=(" + Solitaire::Common::DenominationName(card.Denomination) + " of " +
           Solitaire::Common::SuitName(card.Suit) + "), Flipped=" + TrueOrFalse(flipped) + "]";
}

// Reads the current choices and starts loading them. Without a catalogue the card keeps its
// present look, and classic mode uses back 0 whatever back is chosen.
void CardScript::UpdateCardSkin() {
    const CustomizationManager* catalogue = CustomizationManager::Instance();
    if (!catalogue)
        return;
    const auto& preferences = Preferences::Instance();
    skin = catalogue->GetCardFront(preferences.CardFront());
    back = preferences.ClassicMode() ? catalogue->GetCardBack(0) : catalogue->GetCardBack(preferences.CardBack());
    // Raising the number makes any load that is still waiting out of date.
    Engine::FireAndForget(AssignSprites(++skinChoice));
}

Engine::Task<void> CardScript::AssignSprites(uint64_t choice) {
    // Taken before the wait below, as the card can be destroyed meanwhile and its fields may then
    // be read only after this handle is checked.
    const Engine::ObjectHandle<CardScript> self(this);
    const Engine::Sprite front = skin.GetSpriteForCard(card).value_or(Engine::Sprite{});
    std::optional<Engine::Sprite> backSprite;
    // A back with neither address nor sprite has nothing to load, so back 0 is used at once
    // without waiting.
    if (IsBlank(back.url) && !back.sprite) {
        if (const CustomizationManager* catalogue = CustomizationManager::Instance())
            backSprite = catalogue->GetCardBack(0).sprite;
    } else {
        const std::optional<Engine::Sprite> placeholder = SolitaireResourceManager::DefaultPreviewSprite();
        // Shows the right front with a placeholder back while the real back loads.
        for (const auto& face : {frontSpriteRenderer, backSpriteRenderer})
            if (face)
                face->SetSprites(front, placeholder.value_or(Engine::Sprite{}));
        backSprite = co_await SolitaireResourceManager::TryLoadSprite(back.sprite, back.url, placeholder);
        if (!backSprite)
            backSprite = placeholder;
        // A newer choice of looks, or a board gone meanwhile, wins over this load.
        if (!self || choice != skinChoice)
            co_return;
    }
    if (!frontSpriteRenderer || !backSpriteRenderer)
        co_return;
    const Engine::Sprite backPicture = backSprite.value_or(Engine::Sprite{});
    frontSpriteRenderer->SetSprites(front, backPicture);
    backSpriteRenderer->SetSprites(front, backPicture);
}

void CardScript::OnMouseDown() {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera)
        return;
    const Engine::Vector2 pointer = Engine::Input::MousePosition();
    // A hit on another object refuses the press, while a ray that hits nothing leaves the result
    // of the previous press in force.
    if (const auto hit = Engine::Physics::Raycast(camera->ScreenPointToRay(pointer))) {
        HasBeenHitByRaycast = &hit->Collider->Object() == &Object();
        if (!HasBeenHitByRaycast)
            return;
    } else if (!HasBeenHitByRaycast) {
        return;
    }
    if (SolitaireSessionScript::IsCardsLock())
        return;
    auto* element = GetComponentInParent<ElementScript>();
    if (!element) {
        Velmora::SDK::Analytics().LogEvent(
            "OnMouseDownNullRef", Velmora::StringPayload{{"elementScript", "True"}, {"elementScriptGo", "True"}});
        return;
    }
    // The element's screen depth is kept for the whole drag, so the pointer is always projected
    // onto the same distance from the camera.
    elementScreenPoint = camera->WorldToScreenPoint(Engine::WorldPosition(element->Object()));
    const Vector3 elementWorld = Engine::WorldPosition(element->Object());
    const Vector3 pointerWorld = PointerWorld(*camera, elementScreenPoint[2]);
    // Keeping the distance between element and pointer stops the card from jumping to centre
    // itself under the pointer when the drag begins.
    offset = {elementWorld[0] - pointerWorld[0], elementWorld[1] - pointerWorld[1], elementWorld[2] - pointerWorld[2]};
    const auto* stack = GetComponentInParent<StackScript>();
    if (!stack) {
        Velmora::SDK::Analytics().LogEvent("OnMouseDownNullRef", Velmora::StringPayload{{"stackScript", "True"}});
        return;
    }
    nonTopmostWasteCard = stack->IsNonTopmostWasteCard(card);
    mouseButtonDown = true;
    DragIsActive = true;
    OnMouseDownEvent.Raise();
}

// Cards face down and waste cards under the top one stay put, yet they can still be clicked, since
// OnMouseUp does not test for either.
void CardScript::OnMouseDrag() {
    if (!HasBeenHitByRaycast || SolitaireSessionScript::IsCardsLock() || !mouseButtonDown || !flipped ||
        nonTopmostWasteCard)
        return;
    const Engine::Camera* camera = Engine::Camera::Main();
    auto* element = GetComponentInParent<ElementScript>();
    if (!camera || !element)
        return;
    const Vector3 pointerWorld = PointerWorld(*camera, elementScreenPoint[2]);
    Engine::SetWorldPosition(element->Object(),
                             {pointerWorld[0] + offset[0], pointerWorld[1] + offset[1], pointerWorld[2] + offset[2]});
    element->BringToFront(0);
}

void CardScript::OnMouseUp() {
    DragIsActive = false;
    if (SolitaireSessionScript::IsCardsLock()) {
        // Under the lock a lifted pointer counts as a release, however little the card has moved.
        MouseReleased.Raise(Object());
        return;
    }
    if (auto* element = GetComponentInParent<ElementScript>()) {
        const Vector3& local = element->Object().LocalPosition;
        // The local position is the element's distance from its holder's origin, so a card that
        // was not dragged away counts as clicked. Squares are compared to avoid a root, and depth
        // is left out.
        if (local[0] * local[0] + local[1] * local[1] < TapDistanceSquared) {
            element->SendToBack();
            MouseClicked.Raise(Object());
        } else {
            MouseReleased.Raise(Object());
        }
    }
    mouseButtonDown = false;
    if (cardCollider) {
        cardCollider->SetEnabled(false);
        cardCollider->SetEnabled(true);
    }
}
