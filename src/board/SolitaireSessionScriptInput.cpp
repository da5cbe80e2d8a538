/*
 * Turns taps, drops, presses, undo and the passing of time into calls on the game. A tap takes the
 * first pile in TargetOrder that accepts the run and a drop takes the nearest pile; both hand
 * their choice to MoveCardToStack, which checks the rules itself before it changes the game. A
 * refused move flies home through RefuseMove, while a tap that finds no other pile shakes the card
 * instead.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "board/AnimationSettingsScript.h"
#include "board/CardScript.h"
#include "board/ElementScript.h"
#include "board/SolitaireSessionScript.h"
#include "board/StackScript.h"
#include "engine/Clock.h"
#include "engine/FireAndForget.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "engine/WorldTransform.h"
#include "gamedata/Preferences.h"
#include "platform/core/SDK.h"
#include "platform/native/NativePopups.h"
#include "ui/Localization.h"

using Engine::GameObject;
using Engine::ObjectHandle;
using Solitaire::Common::Card;
using Solitaire::Common::Stack;

namespace {

// OnCardClicked passes negated pointers, so in its payloads "True" means the pointer was null; the
// log in MoveCardToStack passes the plain test, where "True" means it was there.
std::string TrueOrFalse(bool value) { return value ? "True" : "False"; }

} // namespace

// The order is a priority: OnCardClicked takes the first pile that fits, so a foundation wins over
// a tableau pile, and OnCardDropped keeps the earlier pile when two are equally near.
std::vector<StackScript*> SolitaireSessionScript::TargetOrder() const {
    std::vector<StackScript*> order;
    for (const auto& pile : FoundationStacks)
        order.push_back(ViewOf(pile));
    for (const auto& pile : TableauStacks)
        order.push_back(ViewOf(pile));
    order.push_back(ViewOf(WasteStack));
    std::erase(order, nullptr);
    return order;
}

void SolitaireSessionScript::OnCardClicked(GameObject& cardObject) {
    if (IsFreezed() || (game && game->Won))
        return;
    if (!game || !game->Waste) {
        Velmora::SDK::Analytics().LogEvent("OnCardClickedNullRef",
                                           Velmora::StringPayload{{"cardObject", "False"},
                                                                  {"game", TrueOrFalse(!game)},
                                                                  {"game.Waste", TrueOrFalse(!game || !game->Waste)}});
        return;
    }
    auto* view = cardObject.GetComponent<CardScript>();
    auto* sourceView = cardObject.GetComponentInParent<StackScript>();
    auto* element = cardObject.GetComponentInParent<ElementScript>();
    if (!view || !sourceView || !element) {
        Velmora::SDK::Analytics().LogEvent("OnCardClickedNullRef",
                                           Velmora::StringPayload{{"card", TrueOrFalse(!view)},
                                                                  {"stackGo", TrueOrFalse(!sourceView)},
                                                                  {"elementScriptTransform", TrueOrFalse(!element)}});
        return;
    }
    hintTimeOut = 0;
    const Card rootCard = view->Card();
    Stack& source = game->GetStackByCard(rootCard);
    const std::unique_ptr<Stack> run = source.GetSubStack(rootCard, 0);
    // Done before the run is looked at, so a small shift made during the tap is undone on every
    // path below.
    element->Object().LocalPosition = {0, 0, 0};
    if (!run) {
        if (&source == game->Waste.get())
            game->DealCardsFromWasteStack();
        return;
    }
    StackScript* candidate = nullptr;
    for (StackScript* pile : TargetOrder())
        if (game->CanMergeStacks(run.get(), pile->Stack)) {
            candidate = pile;
            break;
        }
    StackScript* target = candidate ? candidate : sourceView;
    // Only the last face-up waste card may be played. A tap on one beneath it falls back to the
    // source pile, even if a fitting pile was found.
    if (&source == game->Waste.get() && (source.FaceUp.empty() || !(rootCard == source.FaceUp.back())))
        target = sourceView;
    // Tested after the waste deal above, so dealing by tap works with autoplay off; a tap on a
    // playable card then gives no move, sound or shake.
    if (!Solitaire::Persistence::Preferences::Instance().AutoplayOnTap())
        return;
    if (target != sourceView) {
        MoveCardToStack(cardObject, target->Object());
        return;
    }
    PlayRandom(noMoveSounds);
    Shake(cardObject);
}

// Swings the card on a sine that makes Times full swings while p runs from 0 to 1. With Times 2, p
// = 0.125 gives the full magnitude to one side, p = 0.375 the full magnitude to the other, and p =
// 1 is back at the centre.
void SolitaireSessionScript::Shake(GameObject& cardObject) {
    const ShakeSettings& shake = AnimationSettingsScript::Settings().Shake;
    const ObjectHandle<GameObject> shaken(cardObject);
    const float times = static_cast<float>(shake.Times);
    const float magnitude = shake.ShakeMagnitude[0];
    Engine::Tween::Value(
        cardObject, 0, 1, shake.ShakeTime,
        [shaken, times, magnitude](float p) {
            if (shaken)
                shaken->LocalPosition = {std::sin(p * std::numbers::pi_v<float> * 2 * times) * magnitude, 0, 0};
        })
        .SetEase(Engine::Ease::Linear)
        .OnComplete([shaken] {
            // In floating point the sine does not end at exactly zero, so the rest position is set
            // outright.
            if (shaken)
                shaken->LocalPosition = {0, 0, 0};
        });
}

void SolitaireSessionScript::OnCardDropped(GameObject& cardObject) {
    if (IsFreezed())
        return;
    auto* element = cardObject.GetComponentInParent<ElementScript>();
    if (game && game->Won) {
        // A won game takes no move: the dragged run goes home.
        if (element)
            element->Object().LocalPosition = {0, 0, 0};
        return;
    }
    const Engine::Vector3 p = Engine::WorldPosition(cardObject);
    StackScript* target = nullptr;
    float nearest = 0;
    for (StackScript* pile : TargetOrder()) {
        const Engine::Vector3 q = Engine::WorldPosition(pile->Object());
        // Squared distances are enough for comparing, and depth is left out. With the card at x 1
        // and piles at x 0 and x 3 on one height, 1 beats 4.
        const float distance = (q[0] - p[0]) * (q[0] - p[0]) + (q[1] - p[1]) * (q[1] - p[1]);
        if (!target || distance < nearest) {
            target = pile;
            nearest = distance;
        }
    }
    // The nearest pile may be the card's own or the waste; MoveCardToStack refuses both.
    if (target)
        MoveCardToStack(cardObject, target->Object());
    hintTimeOut = 0;
}

void SolitaireSessionScript::MoveCardToStack(GameObject& cardObject, GameObject& targetStackObject) {
    auto* view = cardObject.GetComponent<CardScript>();
    auto* targetView = targetStackObject.GetComponent<StackScript>();
    if (!view || !targetView || !game)
        return;
    const Card card = view->Card();
    // Declared outside the try so that the log in the catch can tell how far the lookup got.
    const Stack* source = nullptr;
    std::unique_ptr<Stack> run;
    Stack* destination = targetView->Stack;
    try {
        source = &game->GetStackByCard(card);
        run = source->GetSubStack(card, 0);
        const bool legal =
            !targetView->IsWaste && destination != source && game->CanMergeStacks(run.get(), destination);
        // Only a top card leaves a foundation or the waste.
        const bool fromTopOnly =
            source == game->Waste.get() || std::any_of(game->Foundations.begin(), game->Foundations.end(),
                                                       [source](const auto& pile) { return pile.get() == source; });
        // A run of three may leave a tableau pile but not the waste or a foundation, where a null
        // run fails as well.
        const bool single = !fromTopOnly || (run && run->Size() == 1);
        if (legal && single) {
            game->MoveCardOntoStack(card, *destination);
            return;
        }
        RefuseMove(cardObject);
    } catch (const std::exception&) {
        Engine::Log::Info("Card: " + card.ToString() + ", cardStack: " + (source ? source->Uid : std::string()) +
                          ", cardSubStack not null: " + TrueOrFalse(run != nullptr) +
                          ", targetStack not null: " + TrueOrFalse(destination != nullptr) + " " + LogGameState(false));
        throw;
    }
}

// Moves the element rather than the card, so elements chained above it fly home too. A cards lock
// silences the sound but does not stop the flight.
void SolitaireSessionScript::RefuseMove(GameObject& cardObject) {
    if (auto* element = cardObject.GetComponentInParent<ElementScript>()) {
        const ObjectHandle<ElementScript> home(element);
        Engine::Tween::LocalMove(element->Object(), {0, 0, 0}, AnimationSettingsScript::Settings().Attach.MoveTime)
            .OnComplete([home] {
                if (home)
                    home->SendToBack();
            });
    }
    if (!IsCardsLock())
        PlayRandom(cannotMoveSounds);
}

void SolitaireSessionScript::OnStackClicked(GameObject& stackObject) {
    if (paused || (game && game->Won))
        return;
    hintTimeOut = 0;
    if (!game || &stackObject != WasteStack.Get())
        return;
    CompleteHint();
    const Stack& waste = *game->Waste;
    // Rotation needs an exhausted waste: none face down and five face up goes ahead, three still
    // face down or no cards at all does not.
    if (!waste.FaceDown.empty() || waste.FaceUp.empty())
        return;
    if (!game->RotateWasteStack()) {
        using Velmora::UI::Localization;
        Engine::FireAndForget(Velmora::NativePopups::ShowPopup(Localization::Translate("main_popup_vegas_title"),
                                                               Localization::Translate("main_popup_vegas_stack_text"),
                                                               Localization::Translate("main_popup_ok")));
    }
}

void SolitaireSessionScript::OnUndoClick() {
    if (IsFreezed() || !game || game->Won)
        return;
    SetFreezeInput(AnimationSettingsScript::Settings().Hint.HintFreezeTimeout);
    CompleteHint();
    try {
        game->Undo();
    } catch (const std::exception& error) {
        // A failed undo is logged and ends here, unlike a failed move, which is logged and
        // rethrown.
        Engine::Log::Info(std::string(error.what()) + " \nTriggerCardUnFlipped \n" + LogGameState(false));
    }
}

void SolitaireSessionScript::OnMouseDownEvent() {
    if (GameObject* glow = glowHighlighter.Get())
        glow->Destroy();
    // A press may start a move or a drag of a card the hint still flies.
    CompleteHint();
    hintTimeOut = 0;
}

void SolitaireSessionScript::FixedUpdate() {
    if (paused || !game)
        return;
    // Frame times are sums of frame lengths, a hair off whole seconds: "more than a second" must not pass at
    // exactly one, or the ticks would carry the time beyond each second over.
    constexpr double Margin = 1e-6;
    const double now = Engine::Clock::Time();
    if (now - fractionOfSecond > 1 + Margin) {
        game->TickSecond();
        // Counts on from now, so a long stall gives one tick and not a burst. With steps of 0.02
        // and the last tick at 10, time 11 does not pass, 11.02 does, and the next count starts
        // there.
        fractionOfSecond = now;
    }
}
