#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/CallbackList.h"
#include "model/Card.h"
#include "model/Deck.h"
#include "model/Game.h"
#include "gamedata/ScoreType.h"
#include "model/Stack.h"
#include "gamedata/Game.h"
#include "gamedata/GameStateGame.h"

namespace Solitaire::Games::Solitaire {

namespace GameState = ::Solitaire::Persistence::GameState;
namespace Entities = ::Solitaire::Persistence::Entities;

namespace Actions {
class Action;
class Batch;
} // namespace Actions
namespace Persistence {
class Manager;
} // namespace Persistence

using ActionList = std::vector<std::shared_ptr<Actions::Action>>;

// The running Klondike game, dealing one card at a time: twelve piles, the rules, the score, the clock, the
// counters and the undo history. Every change raises an event; the board only reacts to them. Errors (a card
// no pile holds, an unknown pile name, a broken snapshot) are thrown as Common::ModelException.
class Solitaire : public Games::Game {
public:
    using ScoreType = ::Solitaire::Games::Solitaire::ScoreType;

    // entity is null for a new game and the snapshot record when restoring; toWatch makes a watch-only game
    // (no history, no saving, no autocomplete check).
    Solitaire(Common::Deck deck, std::shared_ptr<GameState::Game> entity, bool toWatch);
    ~Solitaire() override;

    // Set-up and lookups.
    void DealCards();
    virtual void SetupStacks();
    void RefreshIndexes();
    Common::Stack& GetStackByCard(const Common::Card& rootCard) const override;
    Common::Stack& GetStackById(std::string_view id) const;
    const Common::Card& GetCardById(std::string_view id) const;

    // Rules. stack is the moving run, whose first face-up card is its root; a missing pile is reported to
    // analytics and answered false.
    bool CanMergeStacks(const Common::Stack* stack, const Common::Stack* destination) const;
    bool CanMergeStacks(const Common::Card& card, const Common::Stack* stack) const;
    virtual int32_t GetReward(int32_t actionCode) const;

    // Score, clock and outcome.
    void TriggerScoreReward(int32_t scoreReward);
    void TickSecond();
    void TickMove();
    void CheckWin();
    void TriggerGameWon();
    void TriggerGameLost() override;
    void SetWatchOnly(bool watchOnly);
    void NotifyAboutScoreAndTime();
    // Installs the manager and saves the game state and the piles through it at once.
    void ReplacePersistenceManager(std::shared_ptr<Persistence::Manager> persistenceManager);

    // Player operations; the caller tests legality first.
    void MoveCardOntoStack(const Common::Card& card, Common::Stack& targetStack);
    void DealCardsFromWasteStack();
    virtual bool CanRotateStack() const;
    // False when the recycle is refused.
    virtual bool RotateWasteStack();
    void Undo();
    void AddHistoryEntry(std::unique_ptr<Actions::Batch> batch);
    void SaveGameState();
    void SaveStacksState();
    void CheckGameStateChange(bool checkWin);

    // Mutation primitives of the commands: change the piles, raise the event, run the autocomplete check.
    void TriggerCardFlipped(Common::Stack& stack, int32_t count);
    void TriggerCardUnFlipped(Common::Stack& stack, int32_t count);
    void TriggerCardMoved(const Common::Card& card, Common::Stack& stack);
    void TriggerStackRotated(Common::Stack& stack);
    void TriggerStackUnRotated(Common::Stack& stack);

    // Restore and clone. The restored game is not watch-only and has a do-nothing manager. A save whose piles
    // do not hold each card of its deck exactly once throws ModelException.
    static std::unique_ptr<Solitaire> Deserialize(std::shared_ptr<GameState::Game> entity);
    // A watch-only copy with its own records: planning on it never changes what the live game saves.
    std::unique_ptr<Solitaire> Clone();

    // Autocomplete.
    void CheckAutocomplete();
    std::optional<ActionList> GetAutocompleteActions();
    std::optional<ActionList> GetWasteStackActionsToWithdrawCard(const Common::Card& card);
    Common::Stack* CardCanBeAutoplayed(const Common::Card& card) const;

    // Hints: the commands to show, never carried out; empty when no rule applies.
    ActionList Hint();
    // The hint rules' tests; stack is the moving run, whose first face-up card is its root.
    bool CanMergeAnyStacks(const Common::Stack& stack, const Common::Stack& destination) const;
    bool CanMergeWithUnifiedFoundationStack(const Common::Stack& stack, const Common::Stack& destination) const;
    bool CanMergeWithFoundationOrWaste(const Common::Stack& stack, const Common::Stack& destination) const;
    bool NeedsToFreeSpaceForKings() const;
    bool HasFreeStack() const;
    // Moves that take cards back from a foundation so that card finds a place on the tableau; none when no
    // foundation card could hold it.
    std::optional<ActionList> TryPlayCardThrowFoundation(const Common::Card& card);

    // Winnable deals.
    static Common::Deck GenerateSolvableDeck(int32_t seed);
    static std::unique_ptr<Solitaire> GenerateSolvableGame(int32_t seed);
    Common::Deck ConvertGameToDeck() const;
    void ArrangeSolvableLayout();
    virtual void ShuffleWasteStack();

    // The class name, unless a type was set after construction.
    std::string Type() const;
    bool WatchOnly() const { return watchOnly; }
    int32_t Score() const { return _score; }
    virtual std::string ClassName() const { return "Solitaire"; }

    std::map<std::string, Common::Stack*, std::less<>> IndexedStacks;
    // The running-game snapshot record; the persistence manager keeps it current.
    std::shared_ptr<GameState::Game> entity;
    ScoreType scoreType = ScoreType::Standard;
    // The last-three-cards game is a DealThreeSolitaire that reports "Solitaire".
    std::string type;
    std::vector<std::unique_ptr<Common::Stack>> Foundations;
    std::unique_ptr<Common::Stack> Waste;
    std::vector<std::unique_ptr<Common::Stack>> Tableau;
    int32_t SecondsOfGameTime = 0;
    int32_t FoundationStreak = 0;
    int32_t UndoCount = 0;
    int32_t MoveCount = 0;
    int32_t HintsCount = 0;
    int32_t DeckSeed = 0;
    bool DeckIsWinnable = false;
    int32_t WastePileFlipCount = 0;
    std::vector<std::unique_ptr<Actions::Batch>> History;

    Engine::CallbackList<Common::Stack&, int32_t> OnCardFlipped;
    Engine::CallbackList<Common::Stack&, int32_t> OnCardUnFlipped;
    // card, destination, source
    Engine::CallbackList<const Common::Card&, Common::Stack&, Common::Stack&> OnCardMoved;
    Engine::CallbackList<Common::Stack&> OnStackRotated;
    Engine::CallbackList<Common::Stack&> OnStackUnRotated;
    Engine::CallbackList<int32_t> OnGameScoreChanged;
    Engine::CallbackList<int32_t> OnGameTimeChanged;
    Engine::CallbackList<int32_t> OnMoveCountChanged;
    // Every counted move of any game.
    static Engine::CallbackList<> OnMoveCountIncreased;
    Engine::CallbackList<bool> OnWatchOnlyChanged;
    // The finished-game record, null from the do-nothing manager.
    Engine::CallbackList<const std::shared_ptr<Entities::Game>&> OnGameWon;
    Engine::CallbackList<const std::shared_ptr<Entities::Game>&> OnGameLost;
    Engine::CallbackList<const std::optional<ActionList>&> OnAutocompleteAvailable;

    // Scratch of the hint engine: the tableau pile its foundation-recovery search chose last (not owned).
    Common::Stack* suitableTableau = nullptr;

protected:
    struct DeferredConstruction {};
    // Stores the arguments only; the most derived constructor calls Construct, so that the virtual set-up
    // of the piles is the derived class's.
    Solitaire(Common::Deck deck, bool toWatch, DeferredConstruction);
    void Construct(std::shared_ptr<GameState::Game> givenEntity);

    std::shared_ptr<Persistence::Manager> persistenceManager;
    bool watchOnly = false;
    int32_t _score = 0;

private:
    // Deserialize without the whole-deck check: a clone copies whatever position the live game holds.
    static std::unique_ptr<Solitaire> Restore(std::shared_ptr<GameState::Game> entity);
    // A clone without the undo history, for the autocomplete planner.
    std::unique_ptr<Solitaire> PlanningCopy();
    // The record's pile list becomes the live piles' records: foundations, tableau, waste.
    void RefreshStackRecords();
    bool IsFoundation(const Common::Stack* stack) const;
    bool IsTableau(const Common::Stack* stack) const;
};

} // namespace Solitaire::Games::Solitaire
