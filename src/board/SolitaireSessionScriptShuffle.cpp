/*
 * Shuffles the face-down cards on request. TryShuffle starts the shuffle at once or after a
 * rewarded video, depending on the configured group. Shuffle changes the game and reassigns the
 * card views before anything moves, and AnimateShuffle then plays the result with input frozen.
 * The state is saved when the sequence completes, and success is reported after that, while fail
 * is called as soon as nothing can be shuffled.
 */
#include <algorithm>
#include <optional>

#include "app/common/SolitaireAnalytics.h"
#include "app/common/SolitaireConfig.h"
#include "board/AnimationSettingsScript.h"
#include "board/CardScript.h"
#include "board/FaceDownShuffle.h"
#include "board/Orientation.h"
#include "board/SolitaireSessionScript.h"
#include "board/WithHud.h"
#include "engine/Tween.h"
#include "engine/WorldTransform.h"
#include "platform/core/SDK.h"

using Engine::GameObject;
using Engine::ObjectHandle;
using Engine::Tween;
using Engine::Vector3;
using Solitaire::Common::Card;
using Solitaire::Common::Stack;

namespace {

constexpr double NothingToShuffleTextTime = 2;
// Where the face-down cards gather, in the world.
constexpr float MergeX = 0;
constexpr float MergeY = 0.15f;
// The k-th card of the split flies home this far in front of everything, later cards in front of earlier ones.
constexpr float SplitDepth = 2500;

void TrackShuffleUse(bool successful) {
    SolitaireAnalytics::TrackEvent("shuffle_use", "IsSuccessful", successful ? "True" : "False");
}

} // namespace

void SolitaireSessionScript::TryShuffle() {
    if (IsFreezed())
        return;
    const auto success = [] { TrackShuffleUse(true); };
    const ObjectHandle<SolitaireSessionScript> self(this);
    const auto fail = [self] {
        TrackShuffleUse(false);
        WithHud([](UIManager& hud) { hud.SetTextNothingToShuffleActive(true); });
        if (SolitaireSessionScript* board = self.Get())
            board->CallLater(NothingToShuffleTextTime, [board] { board->DisableTextNothingToShuffle(); });
    };
    // An empty optional equals neither text, so without a group, or with another one, the request
    // does nothing.
    const std::optional<std::string> group = SolitaireConfig::ShuffleGroup();
    if (group == "free") {
        Shuffle(success, fail);
    } else if (group == "rewarded") {
        Velmora::SDK::Ads().ShowRewardedVideo("post_shuffle", [self, success, fail](bool earned) {
            // The video can end after the board has gone, so the handle is tested, and a board
            // already being destroyed is refused too. An unearned video runs neither callback.
            if (earned && self && !self->Object().IsDestroying())
                self->Shuffle(success, fail);
        });
    }
}

void SolitaireSessionScript::Shuffle(std::function<void()> success, std::function<void()> fail) {
    if (!game) {
        fail();
        return;
    }
    CompleteHint();
    // The card map's order: the views in the order they were made, and whichever card each shows now.
    std::vector<Card> viewCards;
    std::vector<ObjectHandle<GameObject>> views;
    for (const auto& [card, object] : cards) {
        viewCards.push_back(card);
        // Index i means the same view in both lists; the shuffle result names views by that index.
        views.push_back(object);
    }
    const std::optional<FaceDownShuffle> shuffled =
        FaceDownShuffle::Run(*game, viewCards, SolitaireConfig::ShuffleHelpChance());
    if (!shuffled) {
        fail();
        return;
    }
    // Works on the copied views, so re-associating cards cannot change what an index means midway.
    // It must come before AnimateShuffle, which looks the views up by their new cards.
    for (const FaceDownShuffle::Shown& shown : shuffled->shown)
        if (GameObject* view = views[shown.View].Get()) {
            view->GetComponent<CardScript>()->SetCard(shown.Card);
            AssociateCardToGameObject(shown.Card, *view);
        }
    WithHud([](UIManager& hud) { hud.SetShuffleButtonInteractable(false); });
    AnimateShuffle(*shuffled, std::move(success));
}

// The face-up tableau cards shift down out of the way, the face-down cards gather into one pile, fly home one by
// one, and the face-up cards shift back up.
void SolitaireSessionScript::AnimateShuffle(const FaceDownShuffle& shuffled, std::function<void()> success) {
    const ShuffleSettings& timing = AnimationSettingsScript::Settings().Shuffle;
    const float shift = IsPortraitOrientation() ? timing.ShiftOffsetPortrait : timing.ShiftOffsetLandscape;
    if (auto* scene = AnimationSettingsScript::Instance())
        scene->Shuffle.ShiftOffset = shift;
    size_t maxUp = 0;
    for (const auto& pile : game->Tableau)
        maxUp = std::max(maxUp, pile->FaceUp.size());
    // The step shrinks to fit the longest face-up run. With a maximum step of 0.5 and a size of 3,
    // four cards get 0.5, since 0.75 is over the maximum, and ten get 0.3. The test for zero
    // avoids a division by zero.
    const float step =
        maxUp == 0 ? timing.MaxShiftedStackOffset
                   : std::min(timing.MaxShiftedStackOffset, timing.ShiftedStackSize / static_cast<float>(maxUp));
    // The freeze has to outlast the sequence. If count matches the cards gathered below, the last
    // of ten leaves after nine overlaps while ten are counted here, so one SplitTimeOverlap is to
    // spare.
    SetFreezeInput(timing.ShiftUpTime + timing.ShiftDownTime + timing.MergeTime + timing.SplitTimeInterval +
                   timing.SplitTimeOverlap * static_cast<float>(shuffled.count));

    Engine::Sequence sequence = Engine::Sequence::Create(Object());
    std::vector<GameObject*> faceUp;
    for (const auto& pile : game->Tableau)
        for (size_t j = 0; j < pile->FaceUp.size(); ++j)
            if (GameObject* card = GetCardObject(pile->FaceUp[j])) {
                const Vector3 at = Engine::WorldPosition(*card);
                // The heights are absolute: with a shift of 2 and a step of 0.3, the first three
                // cards of a pile go to -2, -2.3 and -2.6.
                sequence.Insert(
                    0, Tween::Move(*card, {at[0], -shift - step * static_cast<float>(j), at[2]}, timing.ShiftDownTime));
                faceUp.push_back(card);
            }

    std::vector<const Stack*> sources;
    for (const auto& pile : game->Tableau)
        sources.push_back(pile.get());
    sources.push_back(game->Waste.get());
    std::vector<GameObject*> faceDown;
    for (const Stack* pile : sources)
        for (const Card& card : pile->FaceDown)
            if (GameObject* cardObject = GetCardObject(card))
                faceDown.push_back(cardObject);
    const double mergeAt = timing.ShiftDownTime;
    for (GameObject* card : faceDown)
        sequence.Insert(mergeAt,
                        Tween::Move(*card, {MergeX, MergeY, Engine::WorldPosition(*card)[2]}, timing.MergeTime));

    const double splitAt = mergeAt + timing.MergeTime;
    // Begins at splitAt so that the face-up cards still return when no card is face down;
    // otherwise it ends as the landing time of the last card.
    double upAt = splitAt;
    for (size_t k = 0; k < faceDown.size(); ++k) {
        GameObject& card = *faceDown[k];
        const float z = -(SplitDepth + static_cast<float>(k));
        const double at = splitAt + static_cast<double>(k) * timing.SplitTimeOverlap;
        const ObjectHandle<GameObject> home(card);
        // Lifted at once, then home at that depth.
        sequence.Insert(at, Tween::LocalMoveZ(card, z, 0));
        sequence.Insert(at, Tween::LocalMove(card, {0, 0, z}, timing.SplitTimeInterval).OnComplete([this, home] {
            if (home)
                home->LocalPosition = {0, 0, 0};
            PlaySoundOnceRandomPitch(RandomOf(shuffleSounds));
        }));
        upAt = at + timing.SplitTimeInterval;
    }
    // Local zero is a card's place on its holder, so the way back needs no remembered position.
    for (GameObject* card : faceUp)
        sequence.Insert(upAt, Tween::LocalMove(*card, {0, 0, 0}, timing.ShiftUpTime));

    // Copied, because shuffled refers to a local of Shuffle that is gone when the sequence
    // completes.
    const int dealCount = shuffled.dealCount;
    sequence.OnComplete([this, dealCount, success = std::move(success)] {
        WithHud([](UIManager& hud) { hud.SetShuffleButtonInteractable(true); });
        // Comes before the saves, so that whatever the flip changes in the game is part of the
        // saved state.
        if (dealCount > 0)
            game->TriggerCardFlipped(*game->Waste, dealCount);
        game->SaveStacksState();
        game->SaveGameState();
        success();
    });
}

void SolitaireSessionScript::DisableTextNothingToShuffle() {
    WithHud([](UIManager& hud) { hud.SetTextNothingToShuffleActive(false); });
}
