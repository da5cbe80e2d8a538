#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/StackConfiguration.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/CallbackList.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ObjectHandle.h"
#include "engine/Routine.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "gamedata/CachedValue.h"
#include "gamedata/Game.h"
#include "gamedata/GameStateGame.h"
#include "model/Card.h"
#include "model/Deck.h"
#include "model/Solitaire.h"
#include "model/Stack.h"

namespace Solitaire::Games::Solitaire::Actions {
class Flip;
class Move;
} // namespace Solitaire::Games::Solitaire::Actions

class CardScript;
class FaceDownShuffle;
class StackScript;
class TableScript;

// The board controller: owns the running game, builds the table, the twelve pile views and the 52 card views
// from the model, turns taps, drops and buttons into requests to the model and the model's events into view
// changes, sounds and HUD texts. Views change only in reaction to the model's events. A new controller is made
// for every game; when it is destroyed its table, tweens, routines and delayed calls go with it.
class SolitaireSessionScript : public Engine::Component {
public:
    using Model = Solitaire::Games::Solitaire::Solitaire;
    using Clip = std::shared_ptr<const Engine::AudioClip>;
    using Clips = std::vector<Clip>;

    // Scene data.
    Clips flipCardSounds;
    Clips winGameSounds;
    Clips cannotMoveSounds;
    Clips noMoveSounds;
    // Ordered by the length of the streak.
    Clips foundationStreakSounds;
    Clips shuffleSounds;
    Clip hintSound;
    // Templates by name.
    std::string layoutPrefab;
    std::string leftHandLayoutPrefab;
    std::string cardPrefab;
    std::string foundationStackPrefab;
    std::string wasteStackPrefab;
    std::string tableauStackPrefab;
    std::vector<std::string> winAnimations;
    StackConfiguration stackConfiguration;
    float defaultPitch = 1;
    float pitchMin = 0.65f;
    float pitchMax = 1.6f;
    Engine::ObjectHandle<Engine::AudioSource> sfxAudioSource;
    Engine::ObjectHandle<Engine::AudioSource> dealCardsSfxAudioSource;
    // The empty stock's place when a recycle is allowed, and when it is not.
    std::optional<Engine::Sprite> wasteStackSprite;
    std::optional<Engine::Sprite> wasteStackBlockedSprite;
    // The glow template; its animator glows while the integer parameter "param" is 1.
    std::string highlightedSprite;
    // Idle seconds before the hint button first calls for attention (0: never), then between its calls.
    float hintFirstAttractTimeout = 0;
    float hintRepeatAttractTimeout = 0;

    // Run time.
    std::unique_ptr<Model> game;
    float hintTimeOut = 0;
    Engine::ObjectHandle<Engine::GameObject> Table;
    Engine::ObjectHandle<Engine::GameObject> WasteStack;
    std::vector<Engine::ObjectHandle<Engine::GameObject>> FoundationStacks;
    std::vector<Engine::ObjectHandle<Engine::GameObject>> TableauStacks;
    // In the order the card views were made (waste, foundations, tableau, each bottom to top).
    std::vector<std::pair<Solitaire::Common::Card, Engine::ObjectHandle<Engine::GameObject>>> cards;
    std::vector<std::pair<const Solitaire::Common::Stack*, Engine::ObjectHandle<Engine::GameObject>>> stacks;
    // Game time of the last clock tick.
    double fractionOfSecond = 0;
    std::optional<Solitaire::Games::Solitaire::ActionList> autocompleteBatch;
    Solitaire::Games::Solitaire::ActionList executingAutocompleteBatch;
    std::map<std::string, std::string> autcompleteExceptionEventParams;
    bool oncePerAutocomplete = false;
    Engine::ObjectHandle<Engine::GameObject> glowHighlighter;
    Engine::Sequence hintAnimation;
    Solitaire::Scripts::Utilities::CachedValue<bool> IsShufflePopupWasShowed{"IsShufflePopupWasShowed", false};

    // The input lock, shared by every controller. Freeze times are game time.
    static inline bool paused = false;
    static inline double freezeTime = 0;
    static bool IsFreezed();
    static bool IsCardsLock();
    // Input stays frozen at least timeout seconds from now; a shorter freeze never shortens a longer one.
    static void SetFreezeInput(float timeout);
    static void Pause() { paused = true; }
    static void Resume() { paused = false; }

    // The glow's animator parameter "param".
    static const int32_t Param;
    // A hint found no move and the shuffle was never offered: the application offers it now.
    static inline Engine::CallbackList<> OnShowShufflePopup;

    Solitaire::Games::Game* Game() const { return game.get(); }
    const std::shared_ptr<Solitaire::Persistence::GameState::Game>& entity() const;

    // Building.
    void NewGame(std::optional<Solitaire::Common::Deck> deck = std::nullopt);
    void AnimateCardDeal();
    void ResumeGame(std::shared_ptr<Solitaire::Persistence::GameState::Game> data);
    // A random solvable layout of the model, saved nowhere.
    void Test();
    Engine::GameObject* GetCardObject(const Solitaire::Common::Card& card) const;
    Engine::GameObject* GetStackObject(const Solitaire::Common::Stack& stack) const;
    StackScript* GetStackView(const Solitaire::Common::Stack& stack) const;
    Engine::GameObject& AssociateCardToGameObject(const Solitaire::Common::Card& card, Engine::GameObject& cardObject);
    Engine::GameObject& AssociateStackToGameObject(const Solitaire::Common::Stack& stack,
                                                   Engine::GameObject& stackObject);
    // Subscribes the tap and drop handlers to a card view.
    void ListenTo(CardScript& card);
    void PlayDealSound(bool continous);

    // Input.
    void OnCardClicked(Engine::GameObject& cardObject);
    void OnCardDropped(Engine::GameObject& cardObject);
    void MoveCardToStack(Engine::GameObject& cardObject, Engine::GameObject& targetStackObject);
    void OnStackClicked(Engine::GameObject& stackObject);
    void OnUndoClick();
    void OnMouseDownEvent();

    // Hint, autocomplete and shuffle (the buttons reach them through the application).
    // True when a hint was shown: glows, and flights out to the landing places and back.
    bool ShowHint();
    void HintItem(Engine::GameObject* targetGO);
    // The idle-hint timer, every frame.
    void CheckAutoHint();
    void OnAutocompleteClick();
    Engine::Routine Autocomplete_cor();
    void NextAutocompleteAction();
    void PrepareAutocompleteExceptionParams();
    static void StackEntityToParams(std::map<std::string, std::string>& p,
                                    const Solitaire::Persistence::GameState::Stack& stack);
    // Shuffles now, after a rewarded video, or not at all, as the remote settings say.
    void TryShuffle();
    // Exactly one of success and fail runs: fail at once when there is nothing to shuffle, success once the
    // shuffle's animation has ended.
    void Shuffle(std::function<void()> success, std::function<void()> fail);
    void ShowShufflePopup();
    void DisableTextNoMoves();
    void DisableTextNothingToShuffle();

    // Model events.
    void AttachEvents();
    void OnGameWon(const std::shared_ptr<Solitaire::Persistence::Entities::Game>& record);
    void OnGameLost(const std::shared_ptr<Solitaire::Persistence::Entities::Game>& record);

    // The text dump of the board; also logged when autoLog.
    std::string LogGameState(bool autoLog) const;
    void PlaySoundOnce(const Clip& clip);
    void PlaySoundOnceRandomPitch(const Clip& clip);

    // HUD texts.
    static std::string ScoreText(int32_t score);
    static std::string TimeText(int32_t seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void SetupGameObjects();
    void SetupTable();
    void SetupStacks();
    void LayoutStacks();
    void UpdateStacksSpacing();
    // The stock's mark once the stock is empty: recycle allowed or not.
    void UpdateStockMark();
    void OnLeftHandModeChanged();
    void OnSoundEnabledChanged();
    void OnOrientationChanged();
    StackScript* ViewOf(const Engine::ObjectHandle<Engine::GameObject>& stackObject) const;
    std::vector<StackScript*> TargetOrder() const;
    void RefuseMove(Engine::GameObject& cardObject);
    void Shake(Engine::GameObject& cardObject);
    // Drawn uniformly; none from an empty array.
    static Clip RandomOf(const Clips& clips);
    void PlayRandom(const Clips& clips);
    void OnCardMoved(const Solitaire::Common::Card& card, Solitaire::Common::Stack& target,
                     Solitaire::Common::Stack& source);
    void OnWatchOnlyChanged(bool watchOnly);
    void RunWinFlow(const std::shared_ptr<Solitaire::Persistence::Entities::Game>& record);
    // The table's colliders and the bottom buttons.
    void SetTableInputEnabled(bool enabled);

    // Runs call after seconds of game time, unless this board is destroyed first.
    void CallLater(double seconds, std::function<void()> call);
    Engine::Routine After(double seconds, std::function<void()> call);
    // Any input that changes the board first puts the hinted cards back where they belong.
    void CompleteHint();
    bool HintMove(const Solitaire::Games::Solitaire::Actions::Move& move, int depth, bool sameRun,
                  const StackScript* refView);
    bool HintFlip(const Solitaire::Games::Solitaire::Actions::Flip& flip, int depth);
    void OnNoMoveFound();
    // The steps played so far become one undoable batch, saved with the position; input comes back.
    void RecoverFromAutocompleteFailure(Solitaire::Games::Solitaire::ActionList played);
    void AnimateShuffle(const FaceDownShuffle& shuffled, std::function<void()> success);

    std::vector<Engine::Subscription> modelEvents;
    std::vector<Engine::Subscription> cardEvents;
    std::vector<Engine::Subscription> sceneEvents;
};
