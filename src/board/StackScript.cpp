/*
 * Keeps the views of one pile as a chain of nested objects: an element holds its card under
 * current and the following element under next, so moving an element carries along what lies above
 * it. The elements list names the same chain from the base up, and list and nesting have to be
 * changed together. A change rehangs the objects at once, puts the cards back where they were
 * seen, and lets tweens bring them home to local zero. AddCards, FlipCard, FlopCard and UnRotate
 * finish with CondenseStack, which settles the element kinds and the fan.
 */
#include "board/StackScript.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "board/AnimationSettingsScript.h"
#include "board/CardScript.h"
#include "board/LeftHandAdjustmentScript.h"
#include "board/Orientation.h"
#include "board/SolitaireSessionScript.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/WorldTransform.h"
#include "gamedata/Preferences.h"

using Engine::GameObject;
using Engine::ObjectHandle;
using Engine::Tween;
using Engine::Vector3;
using Solitaire::Persistence::Preferences;

namespace {

// A sideways shift no larger than this starts no flight in CondenseStack.
constexpr float MinimumDisplacement = 0.0001f;

// Goes by the dynamic type; a null stack counts as not dealing three.
bool IsDealThree(const Solitaire::Common::Stack* stack) {
    return dynamic_cast<const Solitaire::Common::Stack::DealThree*>(stack) != nullptr;
}

Vector3 Plus(const Vector3& a, const Vector3& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }

Vector3 Minus(const Vector3& a, const Vector3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }

Vector3 Times(const Vector3& a, float factor) { return {a[0] * factor, a[1] * factor, a[2] * factor}; }

// A move of the card home to its holder that puts it back at rest depth when it lands.
Tween Landing(FlyScript& flyer, Tween tween) {
    const ObjectHandle<FlyScript> flying(flyer);
    tween.OnComplete([flying] {
        if (flying)
            flying->SendToBack();
    });
    return tween;
}

// The same, lifted in front of the others while it flies.
Tween FlyHome(FlyScript& flyer, Tween tween) {
    const ObjectHandle<FlyScript> flying(flyer);
    tween.OnStart([flying] {
        if (flying)
            flying->BringToFront(0);
    });
    return Landing(flyer, tween);
}

// A placed element takes its holder's sideways shift at once, not a frame later.
void Placed(ElementScript& element) {
    if (auto* adjustment = element.GetComponent<LeftHandAdjustmentScript>())
        adjustment->Apply();
}

// An element without a card counts as face up, so CondenseStack sorts it with the face-up ones and
// UpdateStackOffsets fans it.
bool HoldsFaceUp(const ElementScript& element) {
    const CardScript* card = element.Card();
    return !card || card->Flipped();
}

} // namespace

const std::string& StackScript::FlippedElement() const {
    return IsDealThree(Stack) ? flippedElement : singleFlippedElement;
}

// When this falls through to the single kind, it equals FlippedElement, so condensing leaves such
// elements as they are.
const std::string& StackScript::CondensedFlippedElement() const {
    if (IsDealThree(Stack) || Preferences::Instance().LastThreeCards())
        return condensedFlippedElement;
    return singleFlippedElement;
}

// The object under which the next element has to hang: the top element's next, or the pile itself
// when it is empty.
GameObject& StackScript::NextElement() const {
    const std::vector<ElementScript*> chain = Live();
    return chain.empty() ? Object() : *chain.back()->next;
}

// Skips handles whose element is gone but leaves them in the list, so an index into the result
// need not match an index into elements.
std::vector<ElementScript*> StackScript::Live() const {
    std::vector<ElementScript*> live;
    for (const auto& element : elements)
        if (element)
            live.push_back(element.Get());
    return live;
}

// Throws both when the template makes nothing and when it makes an object without an element, so
// callers use the result unchecked.
ElementScript& StackScript::MakeElement(const std::string& kind) {
    GameObject* made = Engine::Templates::Instantiate(kind);
    ElementScript* element = made ? made->GetComponent<ElementScript>() : nullptr;
    if (!element)
        throw std::logic_error("The element template \"" + kind + "\" makes no element");
    return *element;
}

// Appends to the list and hangs the element under parent. The caller has to pass the next of the
// last element, or the pile for the first, or the list and the nesting would disagree.
ElementScript& StackScript::Chain(const std::string& kind, GameObject& cardObject, GameObject& parent) {
    ElementScript& element = MakeElement(kind);
    cardObject.SetParent(element.current.Get());
    element.Object().SetParent(&parent);
    Placed(element);
    elements.emplace_back(element);
    return element;
}

// Expects an empty pile, because the chain starts at the pile's own object, and expects the member
// Stack to be set, because CondenseStack reads it. Without a configuration the offsets are 0 and
// the face-up cards do not fan out.
void StackScript::AddCards(const std::string& cardPrefab, Solitaire::Common::Stack& stack,
                           SolitaireSessionScript& sessionScript,
                           const std::optional<StackConfiguration>& configuration) {
    stackConfiguration = configuration.value_or(StackConfiguration{});
    GameObject* parent = &Object();
    const auto add = [&](const Solitaire::Common::Card& card, const std::string& kind, bool flipped) {
        GameObject* cardObject = Engine::Templates::Instantiate(cardPrefab);
        auto* view = cardObject ? cardObject->GetComponent<CardScript>() : nullptr;
        if (!view)
            throw std::logic_error("The card template \"" + cardPrefab + "\" makes no card view");
        sessionScript.AssociateCardToGameObject(card, *cardObject);
        view->SetCard(card);
        view->SetFlipped(flipped);
        cardObject->LocalRotation = {0, flipped ? 180.0f : 0.0f, 0};
        sessionScript.ListenTo(*view);
        // The new element's next becomes the parent for the following card, which builds the
        // nesting one level at a time.
        parent = Chain(kind, *cardObject, *parent).next.Get();
    };
    // Face-down cards go first, so they form the base of the chain; CondenseStack keeps that
    // order.
    for (const auto& card : stack.FaceDown)
        add(card, regularElement, false);
    for (const auto& card : stack.FaceUp)
        add(card, FlippedElement(), true);
    CondenseStack(0, false);
}

void StackScript::UpdateStackOffsets() {
    const bool portrait = IsPortraitOrientation();
    const StackConfiguration& c = stackConfiguration;
    const int minCount = portrait ? c.portraitMinStackCardCount : c.landscapeMinStackCardCount;
    const float minOffset = portrait ? c.portraitMinStackCardOffset : c.landscapeMinStackCardOffset;
    const float maxOffset = portrait ? c.portraitMaxStackCardOffset : c.landscapeMaxStackCardOffset;
    const std::vector<ElementScript*> chain = Live();
    float t = 0;
    // With equal counts there is no range to interpolate over, so the division is skipped and t
    // stays 0, which selects minOffset.
    if (c.maxStackCardCount != minCount) {
        const float n = static_cast<float>(chain.size());
        // The count includes face-down cards. With counts from 5 to 15, ten cards give t = 0.5,
        // halfway between the offsets; five or fewer give 1, the widest, and fifteen or more give
        // 0, the tightest.
        t = std::clamp(1 - (n - static_cast<float>(minCount)) / static_cast<float>(c.maxStackCardCount - minCount),
                       0.0f, 1.0f);
    }
    const float offset = minOffset + (maxOffset - minOffset) * t;
    for (ElementScript* element : chain)
        if (HoldsFaceUp(*element)) {
            // The gap sits in next alone. Because the elements are nested the gaps add up: with an
            // offset of -0.3, the third face-up card lies 0.6 below the first.
            element->current->LocalPosition[1] = 0;
            element->next->LocalPosition[1] = offset;
        }
}

// May destroy the element it is given, so a caller has to go on with the returned one and update
// elements, as CondenseStack does.
ElementScript& StackScript::OfKind(ElementScript& element, const std::string& kind) {
    if (element.id == kind)
        return element;
    ElementScript& fresh = MakeElement(kind);
    element.Replace(fresh);
    element.Object().Destroy();
    Placed(fresh);
    return fresh;
}

// Gives the lower face-up elements the condensed kind and the top ExpandedSize the spread kind,
// and flies the cards from their old places when animateCards is set. Without it the kinds still
// change at once, and delay only puts off the final SendElementsBack.
void StackScript::CondenseStack(float delay, bool animateCards) {
    const AnimationSettingsScript& settings = AnimationSettingsScript::Settings();
    std::vector<ElementScript*> faceDown, faceUp;
    for (ElementScript* element : Live())
        (HoldsFaceUp(*element) ? faceUp : faceDown).push_back(element);
    // Five face-up cards with an expanded size of 3 leave two condensed; three or fewer leave
    // none.
    const int condensedCount = std::max(0, static_cast<int>(faceUp.size()) - Stack->ExpandedSize());
    std::map<const ElementScript*, Vector3> before;
    // Taken before the loop, because replacing an element can move its card and those nested above
    // it.
    for (const ElementScript* element : faceUp)
        if (const GameObject* card = element->CardObject())
            before[element] = Engine::WorldPosition(*card);
    const bool leftHand = Preferences::Instance().LeftHandMode();

    std::vector<ElementScript*> kept;
    for (int i = 0; i < static_cast<int>(faceUp.size()); ++i) {
        const bool condensed = i < condensedCount;
        const Vector3 old = before.count(faceUp[i]) ? before[faceUp[i]] : Vector3{};
        ElementScript& element = OfKind(*faceUp[i], condensed ? CondensedFlippedElement() : FlippedElement());
        kept.push_back(&element);
        CardScript* card = element.Card();
        if (!animateCards || !card)
            continue;
        GameObject& cardObject = card->Object();
        if (condensed) {
            // The two condensed cards next to the spread ones slide in from the spread's side.
            const int k = condensedCount - i;
            // The last condensed card has k = 1 and starts 0.2 to the right of its place, or 0.12
            // in left-hand mode; the one before it starts 0.1 or 0.06 away. Cards further down get
            // no shift and are put in place without a flight.
            const float shift = k == 2 ? 0.1f : k == 1 ? 0.2f : 0;
            const float f = leftHand ? -0.6f : -1;
            cardObject.LocalPosition = {0, 0, 0};
            Vector3 world = Engine::WorldPosition(cardObject);
            world[0] -= shift * f;
            Engine::SetWorldPosition(cardObject, world);
            if (std::abs(shift * f) > MinimumDisplacement)
                FlyHome(*card, Tween::LocalMove(cardObject, {0, 0, 0}, settings.Condensation.MoveTime).SetDelay(delay));
        } else {
            cardObject.LocalPosition[0] = 0;
            cardObject.LocalPosition[2] = 0;
            const Vector3 now = Engine::WorldPosition(cardObject);
            const float l = leftHand ? 0.5f : -1;
            // With a factor of -1 the card starts exactly where it was. For an old x of 1 and a
            // new x of 1.4 that is 1, while the left-hand factor of 0.5 starts it at 1.6. Height
            // is left out of the displacement.
            const Vector3 displacement{l * (now[0] - old[0]), 0, l * (now[2] - old[2])};
            Engine::SetWorldPosition(cardObject, Plus(now, displacement));
            if (std::abs(displacement[0]) > MinimumDisplacement)
                FlyHome(*card, Tween::LocalMoveX(cardObject, 0, settings.Expansion.MoveTime).SetDelay(delay));
        }
    }
    // Replaced elements are gone by now, so the list is rebuilt from the survivors, face-down ones
    // first.
    elements.assign(faceDown.begin(), faceDown.end());
    elements.insert(elements.end(), kept.begin(), kept.end());

    const ObjectHandle<StackScript> self(this);
    // Brings the pile to local zero and also serves as a timer: it lasts as long as both kinds of
    // card flight together, so its completion comes after they have landed.
    Tween::LocalMove(Object(), {0, 0, 0}, settings.Condensation.MoveTime + settings.Expansion.MoveTime)
        .SetDelay(delay)
        .OnComplete([self] {
            if (self)
                self->SendElementsBack();
        });
    // Has to follow the rebuilding of elements, since it counts and fans what the list holds.
    UpdateStackOffsets();
}

void StackScript::SendElementsBack() const {
    for (ElementScript* element : Live())
        element->SendToBack();
}

// Turns the top count face-down cards face up, topmost first. With a, b, c, d face down and a
// count of 3, the cards d, c, b are appended in that order, so b ends on top. A count above the
// number of face-down cards takes all of them.
void StackScript::FlipCard(int count) {
    const AnimationSettingsScript& settings = AnimationSettingsScript::Settings();
    std::vector<ElementScript*> faceDown;
    for (ElementScript* element : Live())
        if (!HoldsFaceUp(*element))
            faceDown.push_back(element);
    std::vector<ElementScript*> targets(faceDown.end() - std::min<size_t>(count, faceDown.size()), faceDown.end());
    std::reverse(targets.begin(), targets.end());
    float sum = 0;
    for (ElementScript* target : targets) {
        // Removed from the list first, so that NextElement cannot answer with the target's own
        // next and hang the new element under the old one.
        std::erase_if(elements,
                      [target](const ObjectHandle<ElementScript>& element) { return element.Get() == target; });
        // Unhooks what lies above the target, because AppendStack takes along everything that
        // still follows it.
        if (ElementScript* following = target->Following())
            Engine::SetParentKeepingWorld(following->Object(), target->Object().Parent());
        CardScript* card = target->Card();
        if (!card)
            continue;
        GameObject& cardObject = card->Object();
        const Vector3 world = Engine::WorldPosition(cardObject);
        // The card is still face down here, so it gets a regular element; CondenseStack swaps that
        // for a flipped kind once the card counts as face up.
        AppendStack(cardObject, false);
        card->SetFlipped(true);
        cardObject.LocalRotation = {0, 0, 0};
        Tween::LocalRotate(cardObject, {0, 180, 0}, settings.Flip.RotationTime)
            .SetEase(Engine::Ease::InOutQuad)
            .SetDelay(sum + settings.Flip.RotationDelay);
        // Restores the place the card was seen at, which CondenseStack then reads as the start of
        // its flight.
        Engine::SetWorldPosition(cardObject, world);
        sum += settings.Flip.NextDelay;
    }
    CondenseStack(0, true);
}

// Turns the top count face-up cards face down, topmost first, each going on top of the face-down
// part. With x, y, z face up and a count of 2, z goes first and y lands on it, so a FlipCard of 2
// restores x, y, z.
void StackScript::FlopCard(int count) {
    const AnimationSettingsScript& settings = AnimationSettingsScript::Settings();
    std::vector<ElementScript*> faceUpNow;
    for (ElementScript* element : Live())
        if (HoldsFaceUp(*element))
            faceUpNow.push_back(element);
    std::vector<ElementScript*> targets(faceUpNow.end() - std::min<size_t>(count, faceUpNow.size()), faceUpNow.end());
    std::reverse(targets.begin(), targets.end());
    // On the waste the first card flies 700 in front of its new place, the next 650, then 600, so
    // a card that leaves earlier stays in front of those after it.
    float lift = 700;
    float sum = 0;
    for (ElementScript* target : targets) {
        std::vector<ElementScript*> faceDown, others;
        for (ElementScript* element : Live())
            if (element != target)
                (HoldsFaceUp(*element) ? others : faceDown).push_back(element);
        ElementScript& fresh = MakeElement(regularElement);
        // The fresh element goes between the face-down and the remaining face-up ones, and the
        // target drops out of the list.
        elements.assign(faceDown.begin(), faceDown.end());
        elements.emplace_back(fresh);
        elements.insert(elements.end(), others.begin(), others.end());
        fresh.Object().SetParent(faceDown.empty() ? &Object() : faceDown.back()->next.Get());

        if (CardScript* card = target->Card()) {
            GameObject& cardObject = card->Object();
            const Vector3 world = Engine::WorldPosition(cardObject);
            cardObject.SetParent(fresh.current.Get());
            card->SetFlipped(false);
            cardObject.LocalRotation = {0, 180, 0};
            const float z = Stack->Uid == "Waste" ? Engine::WorldPosition(cardObject)[2] - lift : world[2];
            Engine::SetWorldPosition(cardObject, {world[0], world[1], z});
            Tween::LocalRotate(cardObject, {0, 0, 0}, settings.Flop.RotationTime)
                .SetDelay(sum + settings.Flop.RotationDelay);
            Landing(*card, Tween::LocalMove(cardObject, {0, 0, 0}, settings.Flop.MoveTime)
                               .SetDelay(sum + settings.Flop.MoveDelay));
        }
        // The remaining face-up chain moves onto the new element, matching the list above. The
        // target, being the topmost, has nothing above it, and its card has already moved out, so
        // destroying it loses no card.
        if (!others.empty())
            others.front()->Object().SetParent(fresh.next.Get());
        target->Object().SetParent(nullptr);
        target->Object().Destroy();
        lift -= 50;
        sum += settings.Flop.NextDelay;
    }
    CondenseStack(sum + settings.Flop.MoveDelay + settings.Flop.RotationDelay, false);
}

// Expects every card of the pile, listed from the base up. The old chain is cut loose first and
// destroyed last, after the cards have been rehung, since a card still inside it would go with it.
void StackScript::Rebuild(const std::vector<GameObject*>& cards, const std::string& kind, bool flipped) {
    const std::vector<ElementScript*> old = Live();
    if (!old.empty())
        old.front()->Object().SetParent(nullptr);
    elements.clear();
    GameObject* parent = &Object();
    for (GameObject* cardObject : cards) {
        cardObject->GetComponent<CardScript>()->SetFlipped(flipped);
        parent = Chain(kind, *cardObject, *parent).next.Get();
    }
    // The old chain, emptied of its cards.
    if (!old.empty())
        old.front()->Object().Destroy();
}

void StackScript::Rotate() {
    const AnimationSettingsScript& settings = AnimationSettingsScript::Settings();
    std::vector<GameObject*> cards;
    std::vector<Vector3> positions;
    std::vector<ElementScript*> chain = Live();
    // Turning a pile over reverses it: the top card comes first in the list and so becomes the
    // base of the rebuilt chain.
    std::reverse(chain.begin(), chain.end());
    for (ElementScript* element : chain)
        if (GameObject* card = element->CardObject()) {
            cards.push_back(card);
            positions.push_back(Engine::WorldPosition(*card));
        }
    Rebuild(cards, regularElement, false);
    const RotateUnRotateSettings& rotate = settings.Rotate;
    for (size_t i = 0; i < cards.size(); ++i) {
        GameObject& cardObject = *cards[i];
        auto& card = *cardObject.GetComponent<CardScript>();
        Engine::SetWorldPosition(cardObject, positions[i]);
        const float index = static_cast<float>(i);
        // Only the former top cards, as many as one deal, turn one after another; the rest are set
        // face down at once and move together.
        if (static_cast<int>(i) < Stack->DealSize()) {
            Tween::LocalRotate(cardObject, {0, 0, 0}, rotate.RotateTime).SetDelay(rotate.NextRotateDelay * index);
            Tween::LocalMove(cardObject, {0, 0, card.BringToFrontZ}, rotate.MoveTime)
                .SetDelay(rotate.NextMoveDelay * index);
        } else {
            cardObject.LocalRotation = {0, 0, 0};
            Tween::LocalMove(cardObject, {0, 0, 0}, rotate.MoveTime).SetDelay(rotate.NextMoveDelay);
        }
        // With a DealSize of 3, the last lift starts after two NextMoveDelay and ends before this
        // landing, which waits for three plus MoveTime. No card is left face up, so there is
        // nothing to condense.
        Landing(card, Tween::LocalMove(cardObject, {0, 0, 0}, rotate.RotateTime)
                          .SetDelay(rotate.NextMoveDelay * 3 + rotate.MoveTime));
    }
}

void StackScript::UnRotate() {
    const AnimationSettingsScript& settings = AnimationSettingsScript::Settings();
    std::vector<GameObject*> cards;
    std::vector<ElementScript*> chain = Live();
    std::reverse(chain.begin(), chain.end());
    for (ElementScript* element : chain)
        if (GameObject* card = element->CardObject())
            cards.push_back(card);
    Rebuild(cards, FlippedElement(), true);
    const int n = static_cast<int>(cards.size());
    const Vector3 here = Engine::WorldPosition(Object());
    for (int i = 0; i < n; ++i) {
        GameObject& cardObject = *cards[static_cast<size_t>(i)];
        if (n - 1 - i < Stack->DealSize()) {
            cardObject.LocalRotation = {0, 0, 0};
            // The topmost card has i = n - 1 and waits 3 delays, the two below it 2 and 1, so with
            // a DealSize of 3 the turning runs upwards.
            Tween::LocalRotate(cardObject, {0, 180, 0}, settings.UnRotate.RotateTime)
                .SetDelay(settings.UnRotate.NextRotateDelay * static_cast<float>(i - n + 4));
        } else {
            cardObject.LocalRotation = {0, 180, 0};
        }
        // Gathers the cards on the pile's own spot, from where CondenseStack spreads them.
        Engine::SetWorldPosition(cardObject, here);
    }
    CondenseStack(0, true);
}

// Moves the card, and whatever follows its element, onto the top of this pile. The card gets a
// fresh element of this pile's kind, while the followers keep theirs. It does not condense or fan
// the pile; FlipCard does that afterwards through CondenseStack.
void StackScript::AppendStack(GameObject& cardObject, bool animateElement) {
    const AnimationSettingsScript& settings = AnimationSettingsScript::Settings();
    auto* old = cardObject.GetComponentInParent<ElementScript>(true);
    auto* card = cardObject.GetComponent<CardScript>();
    if (!old || !card)
        return;
    // Read before anything is rehung, as the animation below starts from this place.
    const Vector3 holder = Engine::WorldPosition(*old->current);
    old->DetachFromStack();
    ElementScript& fresh = MakeElement(card->Flipped() ? FlippedElement() : regularElement);
    fresh.Object().SetParent(&NextElement());
    Placed(fresh);
    cardObject.SetParent(fresh.current.Get());
    // The followers have to leave the old element before it is destroyed, or they would go with
    // it.
    if (ElementScript* above = old->Following())
        above->Object().SetParent(fresh.next.Get());
    old->Object().SetParent(nullptr);
    old->Object().Destroy();

    if (animateElement) {
        // With the old holder at (2, 0) and the new one at (5, 1), the element is shifted by (-3,
        // -1) and so starts where the card was. Depth is left to the tweens: the first goes home
        // at the lifted depth, the second settles it back.
        const Vector3 from = Minus(holder, Engine::WorldPosition(*fresh.current));
        Engine::SetWorldPosition(fresh.Object(), Plus(Engine::WorldPosition(fresh.Object()), {from[0], from[1], 0}));
        const ObjectHandle<ElementScript> flying(fresh);
        Tween::LocalMove(fresh.Object(), {0, 0, fresh.BringToFrontZ}, settings.Attach.MoveTime).OnStart([flying] {
            if (flying)
                flying->BringToFront(0);
        });
        Landing(fresh, Tween::LocalMove(fresh.Object(), {0, 0, 0}, settings.Flop.RotationTime + settings.Flop.MoveDelay)
                           .SetDelay(settings.Attach.MoveTime));
    }
    // Walks up from the fresh element, so a run of three adds three entries in chain order.
    for (ElementScript* element = &fresh; element; element = element->Following())
        elements.emplace_back(*element);
}

// Tells where a card would lie after removeCardFromTopCount cards are taken off, or, for a
// negative count, after that many are added. Of four cards, 0 gives the place above the top card,
// 1 the place of the top card itself, and 4 or more the pile's own position.
Vector3 StackScript::PositionFromTop(int removeCardFromTopCount, const StackScript* refStackScript) const {
    const int n = removeCardFromTopCount;
    const std::vector<ElementScript*> chain = Live();
    const int count = static_cast<int>(chain.size());
    const Vector3 here = Engine::WorldPosition(Object());
    if (n >= 0 && n >= count)
        return here;
    if (n >= 0)
        return Engine::WorldPosition(*chain[static_cast<size_t>(count - 1 - n)]->next);
    if (chain.empty()) {
        Vector3 step{0, EmptyPileStep, 0};
        const std::vector<ElementScript*> reference =
            refStackScript ? refStackScript->Live() : std::vector<ElementScript*>{};
        if (!reference.empty()) {
            const ElementScript& top = *reference.back();
            // Points from the next place back to the card, against the fan, so multiplying it by a
            // negative n leads along the fan.
            step = Minus(Engine::WorldPosition(*top.current), Engine::WorldPosition(*top.next));
        }
        return Plus(here, Times(step, static_cast<float>(n)));
    }
    const ElementScript& top = *chain.back();
    const Vector3 holder = Engine::WorldPosition(*top.current);
    // Counts from the top card's holder, hence n - 1. With the holder at y 0 and its next at -0.3,
    // n = -1 gives 0.3 times -2, which is -0.6, one step past the next free place.
    return Plus(holder, Times(Minus(holder, Engine::WorldPosition(*top.next)), static_cast<float>(n - 1)));
}

bool StackScript::IsNonTopmostWasteCard(const Solitaire::Common::Card& card) const {
    if (!IsWaste)
        return false;
    const std::vector<ElementScript*> chain = Live();
    const CardScript* top = chain.empty() ? nullptr : chain.back()->Card();
    // On the waste, an empty chain or a top element without a card answers true for whichever card
    // is asked about.
    return !top || !(top->Card() == card);
}

void StackScript::OnMouseUp() { MouseClicked.Raise(Object()); }
