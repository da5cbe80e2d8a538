/*
 * Turns what the model reports into card animations, sounds, HUD texts and input freezes, and
 * carries a won game through to its win screen. AttachEvents connects the handlers and then has
 * the model announce its current state, so the HUD starts out filled. Handlers look up the view of
 * the pile concerned and skip the animation when there is none. Sounds go through one shared audio
 * source, whose pitch is set before each clip.
 */
#include <algorithm>

#include "app/common/SolitaireAnalytics.h"
#include "app/common/UIManager.h"
#include "board/AnimationSettingsScript.h"
#include "board/CardScript.h"
#include "board/SolitaireSessionScript.h"
#include "board/StackScript.h"
#include "board/TableScript.h"
#include "board/WinCelebration.h"
#include "board/WithHud.h"
#include "engine/BoxCollider.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/Tweens.h"
#include "gamedata/Preferences.h"
#include "records/Snapshot.h"

using Engine::GameObject;
using Engine::ObjectHandle;
using Solitaire::Common::Card;
using Solitaire::Common::Stack;
using FinishedGame = Solitaire::Persistence::Entities::Game;
using Solitaire::Persistence::Preferences;

namespace {

// The win flow waits this long after the model's won event, while the board settles.
constexpr double WinDelay = 0.25;

// Card ids in stored order, separated by commas; an empty list gives an empty text.
std::string CardsText(const std::vector<Card>& cards) {
    std::string text;
    for (size_t i = 0; i < cards.size(); ++i) {
        if (i > 0)
            text += ",";
        text += cards[i].Id();
    }
    return text;
}

} // namespace

// Widened to 64 bits before negation, since the lowest 32-bit score has no positive counterpart in
// 32 bits.
std::string SolitaireSessionScript::ScoreText(int32_t score) {
    // "{0:D5}": the sign comes before five digits, so -52 shows as -00052.
    const std::string digits = std::to_string(score < 0 ? -static_cast<int64_t>(score) : score);
    // The size test keeps the unsigned subtraction from wrapping: 123456 has six digits and gets
    // no padding.
    return (score < 0 ? "-" : "") + std::string(digits.size() < 5 ? 5 - digits.size() : 0, '0') + digits;
}

// Minutes are not carried into hours: 3725 seconds gives 62 and 5, shown as 62:05.
std::string SolitaireSessionScript::TimeText(int32_t seconds) {
    const auto twoDigits = [](int32_t value) {
        const std::string digits = std::to_string(value < 0 ? -static_cast<int64_t>(value) : value);
        return (value < 0 ? "-" : "") + (digits.size() < 2 ? "0" + digits : digits);
    };
    return twoDigits(seconds / 60) + ":" + twoDigits(seconds % 60);
}

void SolitaireSessionScript::AttachEvents() {
    Model& model = *game;
    // The handlers capture this board, so their subscriptions are kept in a member and the old
    // ones are dropped before new ones are added.
    modelEvents.clear();
    modelEvents.push_back(model.OnCardFlipped.Add([this](Stack& pile, int32_t count) {
        const AnimationSettingsScript& settings = AnimationSettingsScript::Settings();
        // Input waits for the flip's rotation delay, so that a quick second tap does not act on a
        // card still about to turn.
        SetFreezeInput(settings.Flip.RotationDelay);
        if (StackScript* view = GetStackView(pile))
            view->FlipCard(count);
        PlayRandom(flipCardSounds);
        // The waste pile also holds the stock as its face-down cards, so a flip there may have
        // used up the last one.
        if (&pile == game->Waste.get())
            UpdateStockMark();
    }));
    modelEvents.push_back(model.OnCardUnFlipped.Add([this](Stack& pile, int32_t count) {
        const AnimationSettingsScript& settings = AnimationSettingsScript::Settings();
        // Both calls are needed: the longer freeze wins, so input waits for whichever of the turn
        // and the move ends last.
        SetFreezeInput(settings.Flop.RotationTime);
        SetFreezeInput(settings.Flop.MoveTime);
        if (StackScript* view = GetStackView(pile))
            view->FlopCard(count);
        PlayRandom(flipCardSounds);
    }));
    modelEvents.push_back(model.OnStackRotated.Add([this](Stack& pile) {
        SetFreezeInput(AnimationSettingsScript::Settings().Rotate.RotateTime);
        if (StackScript* view = GetStackView(pile))
            view->Rotate();
        PlayRandom(flipCardSounds);
    }));
    modelEvents.push_back(model.OnStackUnRotated.Add([this](Stack& pile) {
        SetFreezeInput(AnimationSettingsScript::Settings().Rotate.RotateTime);
        if (StackScript* view = GetStackView(pile))
            view->UnRotate();
        PlayRandom(flipCardSounds);
    }));
    modelEvents.push_back(model.OnCardMoved.Add(
        [this](const Card& card, Stack& target, Stack& source) { OnCardMoved(card, target, source); }));
    modelEvents.push_back(model.OnGameScoreChanged.Add(
        [](int32_t score) { WithHud([score](UIManager& hud) { hud.SetScoreText(ScoreText(score)); }); }));
    modelEvents.push_back(model.OnGameTimeChanged.Add(
        [](int32_t seconds) { WithHud([seconds](UIManager& hud) { hud.SetTimeText(TimeText(seconds)); }); }));
    modelEvents.push_back(model.OnMoveCountChanged.Add(
        [](int32_t moves) { WithHud([moves](UIManager& hud) { hud.SetMovesText(std::to_string(moves)); }); }));
    modelEvents.push_back(
        model.OnGameWon.Add([this](const std::shared_ptr<FinishedGame>& record) { OnGameWon(record); }));
    modelEvents.push_back(
        model.OnGameLost.Add([this](const std::shared_ptr<FinishedGame>& record) { OnGameLost(record); }));
    // An empty optional withdraws the plan: the button goes off and OnAutocompleteClick finds
    // nothing to play.
    modelEvents.push_back(model.OnAutocompleteAvailable.Add(
        [this](const std::optional<Solitaire::Games::Solitaire::ActionList>& actions) {
            WithHud([&actions](UIManager& hud) { hud.SetAutocompleteButtonEnabled(actions.has_value()); });
            autocompleteBatch = actions;
        }));
    modelEvents.push_back(model.OnWatchOnlyChanged.Add([this](bool watchOnly) { OnWatchOnlyChanged(watchOnly); }));
    // These two calls come after the subscriptions because their announcements have to reach the
    // handlers above.
    model.NotifyAboutScoreAndTime();
    model.CheckAutocomplete();
}

// Moves the card's view to the target pile and picks the sound. The model has already decided on
// the move; if the card or either pile has no view, both the animation and the sounds are skipped.
void SolitaireSessionScript::OnCardMoved(const Card& card, Stack& target, Stack& source) {
    GameObject* cardObject = GetCardObject(card);
    StackScript* targetView = GetStackView(target);
    StackScript* sourceView = GetStackView(source);
    if (!cardObject || !targetView || !sourceView)
        return;
    if (auto* element = cardObject->GetComponentInParent<ElementScript>())
        element->BringToFront(0);
    targetView->AppendStack(*cardObject, true);
    // Both piles changed their card count, so both are condensed again.
    targetView->CondenseStack(0, true);
    sourceView->CondenseStack(0, true);

    const auto isFoundation = [this](const Stack& pile) {
        return std::any_of(game->Foundations.begin(), game->Foundations.end(),
                           [&pile](const auto& foundation) { return foundation.get() == &pile; });
    };
    const auto isTableau = [this](const Stack& pile) {
        return std::any_of(game->Tableau.begin(), game->Tableau.end(),
                           [&pile](const auto& tableau) { return tableau.get() == &pile; });
    };
    // Watch-only mode mutes the streak sounds, so they stay silent during autocomplete.
    if (game->FoundationStreak > 0 && !game->WatchOnly() && !foundationStreakSounds.empty()) {
        // Streaks longer than the list repeat its last sound: with five clips, a streak of 1 takes
        // index 0 and a streak of 7 takes index 4. The tests above keep the subtraction from going
        // below zero.
        const size_t index = std::min(foundationStreakSounds.size(), static_cast<size_t>(game->FoundationStreak)) - 1;
        PlaySoundOnce(foundationStreakSounds[index]);
    }
    // A card going from the tableau to a foundation matches neither this test nor the next, which
    // leaves the streak sound on its own.
    if (&source == game->Waste.get() || isTableau(target))
        PlayRandom(flipCardSounds);
    if (isFoundation(source) && isFoundation(target))
        PlayRandom(flipCardSounds);
}

// Acts on the switch to watch-only and ignores the switch back; whoever ends the mode and wants
// the table usable must call SetTableInputEnabled itself, as the autocomplete recovery does.
void SolitaireSessionScript::OnWatchOnlyChanged(bool watchOnly) {
    if (!watchOnly)
        return;
    SetTableInputEnabled(false);
    WithHud([](UIManager& hud) { hud.SetAutocompleteButtonEnabled(false); });
}

// The bottom buttons are switched even when the table object is gone.
void SolitaireSessionScript::SetTableInputEnabled(bool enabled) {
    if (GameObject* table = Table.Get())
        for (Engine::BoxCollider* collider : table->GetComponentsInChildren<Engine::BoxCollider>(true))
            collider->SetEnabled(enabled);
    WithHud([enabled](UIManager& hud) { hud.SetBottomButtonsEnabled(enabled); });
}

void SolitaireSessionScript::OnGameWon(const std::shared_ptr<FinishedGame>& record) {
    const ObjectHandle<SolitaireSessionScript> self(this);
    // The tween to the local origin serves as the delay. The board may be destroyed meanwhile, so
    // the callback checks a handle instead of capturing the bare pointer, and it holds the record
    // by shared pointer.
    Engine::Tween::LocalMove(Object(), {0, 0, 0}, WinDelay).OnComplete([self, record] {
        if (self)
            self->RunWinFlow(record);
    });
}

void SolitaireSessionScript::RunWinFlow(const std::shared_ptr<FinishedGame>& record) {
    Solitaire::Persistence::GameState::Snapshot::Cleanup();
    // Autocomplete speeds up all tweens; the celebration must start at normal speed.
    Engine::Tweens::TimeScale = 1;
    // A missing record becomes a default one, so the win screen appears in either case.
    const FinishedGame finished = record ? *record : FinishedGame{};
    SolitaireAnalytics::OnGameWon(finished);
    WithHud([](UIManager& hud) { hud.SetAutocompleteButtonEnabled(false); });
    // Captures nothing of the board, so the celebration can hold on to it and call it later.
    const auto showWinScreen = [](const FinishedGame& won) {
        WithHud([&won](UIManager& hud) { hud.ShowWinScreen(won); });
    };
    if (Preferences::Instance().ShowWinAnimation() && !winAnimations.empty()) {
        std::vector<GameObject*> cardObjects;
        // Card views that no longer exist are left out of the celebration.
        for (const auto& [card, object] : cards)
            if (GameObject* cardObject = object.Get())
                cardObjects.push_back(cardObject);
        StartWinCelebration(cardObjects, finished, winAnimations, showWinScreen);
    } else {
        showWinScreen(finished);
    }
    PlayRandom(winGameSounds);
    // Autocomplete starts this sound and, when it plays to its end, leaves it running until here.
    if (dealCardsSfxAudioSource)
        dealCardsSfxAudioSource->Stop();
}

// A loss changes nothing on the board; without a record it is not reported either.
void SolitaireSessionScript::OnGameLost(const std::shared_ptr<FinishedGame>& record) {
    if (record)
        SolitaireAnalytics::OnGameLost(*record);
}

// Lists tableau, foundations and waste in that order. Without a game the text is empty, yet it is
// still logged when autoLog is set.
std::string SolitaireSessionScript::LogGameState(bool autoLog) const {
    std::string text;
    if (game) {
        std::vector<const Stack*> piles;
        for (const auto& pile : game->Tableau)
            piles.push_back(pile.get());
        for (const auto& pile : game->Foundations)
            piles.push_back(pile.get());
        piles.push_back(game->Waste.get());
        for (const Stack* pile : piles)
            text += "\nUid: " + pile->Uid + "\nFaceUp: " + CardsText(pile->FaceUp) +
                    " \nFaceDown: " + CardsText(pile->FaceDown) + " ";
    }
    if (autoLog)
        Engine::Log::Info(text);
    return text;
}

void SolitaireSessionScript::PlaySoundOnce(const Clip& clip) {
    if (!sfxAudioSource || !clip)
        return;
    // The source keeps the pitch of its last random-pitch clip, so it is set back before a normal
    // one.
    sfxAudioSource->Pitch = defaultPitch;
    sfxAudioSource->PlayOneShot(clip);
}

void SolitaireSessionScript::PlaySoundOnceRandomPitch(const Clip& clip) {
    if (!sfxAudioSource || !clip)
        return;
    sfxAudioSource->Pitch = Engine::Random::Range(pitchMin, pitchMax);
    sfxAudioSource->PlayOneShot(clip);
}

SolitaireSessionScript::Clip SolitaireSessionScript::RandomOf(const Clips& clips) {
    if (clips.empty())
        return nullptr;
    // Relies on the integer range leaving out its upper bound: three clips must give an index from
    // 0 to 2.
    return clips[static_cast<size_t>(Engine::Random::Range(0, static_cast<int32_t>(clips.size())))];
}

// An empty list yields a null clip, which PlaySoundOnce ignores, so callers need not check their
// lists.
void SolitaireSessionScript::PlayRandom(const Clips& clips) { PlaySoundOnce(RandomOf(clips)); }
