/*
 * Shows the player a possible move and handles the case where there is none. ShowHint asks the
 * model for actions and turns them into glows and flights within one shared sequence; the model
 * itself is not changed. During a flight a card's element is temporarily re-parented, so the
 * sequence has to be completed before anything else moves the cards. An idle timer separately
 * draws attention to the hint button, and a failed search leads to a text and possibly a shuffle
 * offer.
 */
#include <algorithm>

#include "app/common/SolitaireConfig.h"
#include "board/AnimationSettingsScript.h"
#include "board/CardScript.h"
#include "board/ElementScript.h"
#include "board/SolitaireSessionScript.h"
#include "board/StackScript.h"
#include "board/WithHud.h"
#include "engine/Animator.h"
#include "engine/Clock.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/WorldTransform.h"
#include "gamedata/Preferences.h"
#include "model/Flip.h"
#include "model/Move.h"
#include "platform/core/SDK.h"

using Engine::GameObject;
using Engine::ObjectHandle;
using Engine::Vector3;
using Solitaire::Common::Card;
using Solitaire::Common::Stack;
using Solitaire::Games::Solitaire::ActionList;
using Solitaire::Games::Solitaire::ScoreType;
namespace Actions = Solitaire::Games::Solitaire::Actions;

namespace {

// Seconds until a glow removes itself, if a new hint has not removed it earlier.
constexpr double GlowLifetime = 3;
// Short enough to look immediate: the card gets above its neighbours before it starts to travel.
constexpr double LiftTime = 0.02;
// Each later action of a hint flies this much nearer to the viewer.
constexpr int DepthStep = 10;
constexpr double ShufflePopupDelay = 0.5;
constexpr double NoMovesTextTime = 2;

std::string TrueOrFalse(bool value) { return value ? "True" : "False"; }

// A view that cannot be found is reported and ends the hint, rather than stopping the game.
void ReportHintNullRef(Velmora::StringPayload values) {
    Velmora::SDK::Analytics().LogEvent("ShowHintNullRef", std::move(values));
}

Card MovedCard(const Actions::Move& move) {
    Card card;
    Stack* destination = nullptr;
    int32_t offset = 0;
    move.GetMoveInfo(card, destination, offset);
    return card;
}

// Two moves of cards that lie face up in one tableau run: each card flies alone, not with the cards above it.
bool MovesInOneRun(const SolitaireSessionScript::Model& game, const ActionList& actions) {
    if (actions.size() != 2)
        return false;
    std::vector<Card> moved;
    for (const auto& action : actions) {
        const auto* move = dynamic_cast<const Actions::Move*>(action.get());
        if (!move)
            return false;
        moved.push_back(MovedCard(*move));
    }
    // Both cards have to be face up in the same pile; finding them in two different piles does not
    // count.
    return std::any_of(game.Tableau.begin(), game.Tableau.end(), [&moved](const auto& pile) {
        const auto& up = pile->FaceUp;
        return std::find(up.begin(), up.end(), moved[0]) != up.end() &&
               std::find(up.begin(), up.end(), moved[1]) != up.end();
    });
}

} // namespace

const int32_t SolitaireSessionScript::Param = Engine::Animator::StringToHash("param");

// Returns false when input is frozen, when no action is found, or when a needed view is missing.
// The previous hint is cleared before the new one reads any positions.
bool SolitaireSessionScript::ShowHint() {
    if (IsFreezed() || !game)
        return false;
    if (GameObject* glow = glowHighlighter.Get())
        glow->Destroy();
    // Completing the old sequence puts its elements back under their own parents; otherwise the
    // new flights would take a halfway position for the place of rest.
    CompleteHint();
    hintAnimation = Engine::Sequence::Create(Object());
    const ActionList actions = game->Hint();
    if (actions.empty()) {
        OnNoMoveFound();
        return false;
    }
    // The first tableau pile that holds cards serves as the reference for landing positions; it
    // stays null when the whole tableau is empty.
    const StackScript* refView = nullptr;
    for (const auto& pile : game->Tableau)
        if (pile->Size() > 0) {
            refView = GetStackView(*pile);
            break;
        }
    const bool sameRun = MovesInOneRun(*game, actions);
    // Built from the last action back, so that the first action flies first and comes back last.
    for (size_t i = actions.size(); i-- > 0;) {
        // Index 0 gives depth 0, index 1 gives 10 and index 2 gives 20.
        const int depth = DepthStep * static_cast<int>(i);
        bool shown = true;
        if (const auto* move = dynamic_cast<const Actions::Move*>(actions[i].get()))
            shown = HintMove(*move, depth, sameRun, refView);
        else if (const auto* flip = dynamic_cast<const Actions::Flip*>(actions[i].get()))
            shown = HintFlip(*flip, depth);
        if (!shown)
            return false;
        PlaySoundOnce(hintSound);
    }
    return true;
}

// Adds one move to the sequence: lift, flight to the landing place, flight back. False means a
// view was missing and no flight was added for this move.
bool SolitaireSessionScript::HintMove(const Actions::Move& move, int depth, bool sameRun, const StackScript* refView) {
    const HintSettings& timing = AnimationSettingsScript::Settings().Hint;
    Card card;
    Stack* destination = nullptr;
    int32_t offset = 0;
    move.GetMoveInfo(card, destination, offset);
    GameObject* cardObject = GetCardObject(card);
    if (!cardObject) {
        ReportHintNullRef({{"cardGOIsNull on action move", "True"}});
        return false;
    }
    HintItem(cardObject);
    auto* element = cardObject->GetComponentInParent<ElementScript>();
    StackScript* pileView = element ? element->GetComponentInParent<StackScript>() : nullptr;
    const StackScript* destinationView = destination ? GetStackView(*destination) : nullptr;
    GameObject* holder = cardObject->Parent();
    if (!pileView || !destinationView || !holder) {
        ReportHintNullRef({{"elementIsNull on action move", TrueOrFalse(!pileView || !holder)},
                           {"targetPlaceIsNull on action move", TrueOrFalse(!destinationView)}});
        return false;
    }
    // The landing place is converted from world space into the space of the card's direct parent.
    const Vector3 landing = Engine::InverseTransformPoint(*holder, destinationView->PositionFromTop(offset, refView));
    const float z = element->BringToFrontZ - static_cast<float>(depth);
    // In a shared run the holder flies and leaves the element, with the cards above, in place;
    // otherwise the element flies with everything it carries.
    GameObject& moved = sameRun ? *holder : element->Object();
    // The way back is read in the pile view's space for an element (it flies back from there), in the element's
    // own for a holder (its element stays where it is).
    GameObject& backSpace = sameRun ? element->Object() : pileView->Object();
    // Read now, while the card is still at rest; once the sequence runs, this position could no
    // longer be found.
    const Vector3 rest = Engine::InverseTransformPoint(backSpace, Engine::WorldPosition(moved));

    // The callbacks run later, when the board may be partly gone, so they hold handles and test
    // them.
    const ObjectHandle<ElementScript> flown(element);
    const ObjectHandle<GameObject> pile(pileView->Object());
    const ObjectHandle<GameObject> home(element->Object().Parent());
    const ObjectHandle<GameObject> movedObject(moved);
    // On landing, the element is hung under the pile view, because the flight back is measured in
    // that view's space.
    Engine::Tween forth = Engine::Tween::LocalMove(moved, {landing[0], landing[1], z}, timing.MoveForthTime)
                              .SetEase(timing.MoveForthCurve)
                              .OnComplete([flown, pile] {
                                  if (flown && pile)
                                      Engine::SetParentKeepingWorld(flown->Object(), pile.Get());
                              });
    Engine::Tween lift = Engine::Tween::LocalMoveZ(moved, z, LiftTime);
    Engine::Tween back = Engine::Tween::LocalMove(moved, {rest[0], rest[1], z}, timing.MoveBackTime)
                             .SetEase(timing.MoveBackCurve)
                             .OnComplete([flown, home, movedObject] {
                                 if (!flown || !home || !movedObject)
                                     return;
                                 // The parent must be restored before the local position is
                                 // zeroed, since zero means the place of rest only under the
                                 // original parent.
                                 Engine::SetParentKeepingWorld(flown->Object(), home.Get());
                                 movedObject->LocalPosition = {0, 0, 0};
                                 flown->SendToBack();
                             });
    // Prepending the lift last puts it first. With actions A and B, B is added first and A wraps
    // around it: lift A, A forth, lift B, B forth, B back, A back.
    hintAnimation.Prepend(forth).Prepend(lift).Append(back);
    SetFreezeInput(timing.MoveFreezeTimeout);
    return true;
}

// Hints at turning a card: the next face-down card glows and slides a little to the side. With no
// face-down card left, the pile itself glows and nothing slides.
bool SolitaireSessionScript::HintFlip(const Actions::Flip& flip, int depth) {
    const HintSettings& timing = AnimationSettingsScript::Settings().Hint;
    Stack* pile = nullptr;
    flip.GetFlipInfo(pile);
    if (!pile || pile->FaceDown.empty()) {
        HintItem(pile ? GetStackObject(*pile) : nullptr);
        return true;
    }
    // The last face-down card is the top one, the next to be turned.
    GameObject* cardObject = GetCardObject(pile->FaceDown.back());
    if (!cardObject) {
        ReportHintNullRef({{"cardGOIsNull on action flip", "True"}});
        return false;
    }
    HintItem(cardObject);
    auto* element = cardObject->GetComponentInParent<ElementScript>();
    if (!element) {
        ReportHintNullRef({{"elementIsNull on action flip", "True"}});
        return false;
    }
    element->BringCurrentToFront(-depth);
    // The slide goes towards positive x in left-hand mode and negative x otherwise: an offset of
    // 0.3 gives 0.3 or -0.3.
    const float side = Solitaire::Persistence::Preferences::Instance().LeftHandMode() ? 1.0f : -1.0f;
    const ObjectHandle<GameObject> selected(cardObject);
    const ObjectHandle<ElementScript> lifted(element);
    hintAnimation.Append(Engine::Tween::LocalMoveX(*cardObject, side * timing.SelectOffset[1], timing.SelectTime)
                             .SetEase(timing.SelectOffsetCurve)
                             .OnComplete([selected, lifted] {
                                 // The slide has no tween back; the card snaps to its place of
                                 // rest when it ends.
                                 if (selected)
                                     selected->LocalPosition = {0, 0, 0};
                                 // Back at rest depth: a lifted stock card would stay over what flies past it.
                                 if (lifted)
                                     lifted->BringCurrentToBack();
                             }));
    SetFreezeInput(timing.SelectFreezeTimeout);
    return true;
}

// The shuffle is offered when the waste pile still has cards, the configuration allows it and the
// game is not scored by Vegas rules. If the popup was shown before, the shuffle button appears
// instead. The text and the sound come in every case.
void SolitaireSessionScript::OnNoMoveFound() {
    const bool vegas = game->scoreType == ScoreType::Vegas || game->scoreType == ScoreType::VegasCumulative;
    if (game->Waste->Size() > 0 && SolitaireConfig::AllowShuffle() && !vegas) {
        if (IsShufflePopupWasShowed.Value())
            WithHud([](UIManager& hud) { hud.SetShuffleButtonActive(true); });
        else
            CallLater(ShufflePopupDelay, [this] { ShowShufflePopup(); });
    }
    WithHud([](UIManager& hud) { hud.SetTextNoMoreMovesActive(true); });
    CallLater(NoMovesTextTime, [this] { DisableTextNoMoves(); });
    if (!cannotMoveSounds.empty())
        PlaySoundOnce(cannotMoveSounds.front());
}

// Puts a glow on the given object. Null is allowed: a missing target or template is reported and
// the hint goes on without a glow.
void SolitaireSessionScript::HintItem(GameObject* targetGO) {
    const bool noTemplate = highlightedSprite.empty() || !Engine::Templates::Contains(highlightedSprite);
    GameObject* glow = targetGO && !noTemplate ? Engine::Templates::Instantiate(highlightedSprite, targetGO) : nullptr;
    if (!glow) {
        Velmora::SDK::Analytics().LogEvent(
            "HintItemNullRef", Velmora::StringPayload{{"targetGoIsNull", TrueOrFalse(!targetGO)},
                                                      {"highlightedSpriteIsNull", TrueOrFalse(noTemplate)}});
        return;
    }
    if (auto* animator = glow->GetComponent<Engine::Animator>())
        animator->SetInteger(Param, 1);
    const ObjectHandle<GameObject> made(glow);
    // The timer keeps its own handle, because the member may point to a newer glow by then and
    // this one may already be destroyed.
    CallLater(GlowLifetime, [made] {
        if (made)
            made->Destroy();
    });
    // Holds the latest glow; when a hint makes several, the earlier ones are left to their timers.
    glowHighlighter = glow;
}

// The end callbacks of HintMove and HintFlip do the actual putting back. With no hint running
// there is nothing to finish.
void SolitaireSessionScript::CompleteHint() { hintAnimation.Complete(); }

// Counts idle time and calls attention to the hint button when it runs out. A pause, freeze, drag
// or watch-only mode starts the count again from zero, so the full first wait applies afterwards.
void SolitaireSessionScript::CheckAutoHint() {
    if (hintFirstAttractTimeout <= 0)
        return;
    if (paused || !game || game->WatchOnly() || IsFreezed() || CardScript::DragIsActive) {
        hintTimeOut = 0;
        return;
    }
    if (hintTimeOut > hintFirstAttractTimeout) {
        // The model is searched when the time is up, not on every frame; with no move to show, the
        // button stays quiet.
        if (!game->Hint().empty())
            WithHud([](UIManager& hud) { hud.AttractAttentionToHint(); });
        // Starting part of the way up shortens the next wait: with a first timeout of 10 and a
        // repeat of 4 the count resumes at 6, leaving 4 seconds. A repeat of 12 would give -2,
        // which is raised to 1, so the wait is 9 seconds.
        hintTimeOut = std::max(1.0f, hintFirstAttractTimeout - hintRepeatAttractTimeout);
        return;
    }
    hintTimeOut += static_cast<float>(Engine::Clock::DeltaTime());
}

// The board does not open the popup itself; it raises the event and leaves the offer to the
// subscribers.
void SolitaireSessionScript::ShowShufflePopup() { OnShowShufflePopup.Raise(); }

void SolitaireSessionScript::DisableTextNoMoves() {
    WithHud([](UIManager& hud) { hud.SetTextNoMoreMovesActive(false); });
}
