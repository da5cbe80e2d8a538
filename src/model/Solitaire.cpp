/*
 * Runs one Klondike game from set-up to win or loss. Player operations such as MoveCardOntoStack
 * carry out commands, put them into a Batch for History, count the move and save; the commands
 * change the piles through the Trigger methods, which also raise the events. Undo reverses the
 * newest batch and takes its rewards back. Saving, recording history and the autocomplete check
 * all depend on watchOnly, so a watch-only game moves cards without saving them. Construct has to
 * run before anything else, because it creates the piles and the name index that the other methods
 * read.
 */
#include "model/Solitaire.h"

#include <algorithm>
#include <fmt/format.h>
#include <numeric>

#include "engine/Log.h"
#include "model/Batch.h"
#include "model/CardExtensions.h"
#include "model/Flip.h"
#include "model/Manager.h"
#include "model/ModelException.h"
#include "model/Move.h"
#include "model/Rotate.h"
#include "model/StackExtensions.h"
#include "platform/core/SDK.h"
#include "gamedata/Preferences.h"

namespace Solitaire::Games::Solitaire {
namespace {

// Codes for GetReward, which turns them into points for the current score type. The autocomplete
// planner passes the same numbers from its own constants, so a changed value has to change there
// too.
constexpr int32_t TableauToFoundation = 1;
constexpr int32_t WasteToFoundation = 2;
constexpr int32_t WasteToTableau = 3;
constexpr int32_t FoundationToTableau = 4;
constexpr int32_t WasteRecycle = 5;
constexpr int32_t TableauCardTurned = 6;
constexpr int32_t WinBonus = 7;
constexpr int32_t UndoPenalty = 8;
constexpr int32_t TimePenalty = 9;

// The lengths of these two arrays decide how many piles SetupStacks creates, and the strings
// become the Uid keys that GetStackById looks up.
constexpr const char* FoundationNames[] = {"Foundation #0", "Foundation #1", "Foundation #2", "Foundation #3"};
constexpr const char* TableauNames[] = {"Tableau #0", "Tableau #1", "Tableau #2", "Tableau #3",
                                        "Tableau #4", "Tableau #5", "Tableau #6"};

const char* TrueOrFalse(bool value) { return value ? "True" : "False"; }

bool Holds(const std::vector<Common::Card>& cards, const Common::Card& card) {
    return std::find(cards.begin(), cards.end(), card) != cards.end();
}

} // namespace

Engine::CallbackList<> Solitaire::OnMoveCountIncreased;

Solitaire::Solitaire(Common::Deck deck, std::shared_ptr<GameState::Game> entity, bool toWatch)
    : Solitaire(std::move(deck), toWatch, DeferredConstruction{}) {
    Construct(std::move(entity));
}

// The do-nothing manager is installed first so that the saves in Construct have an object to call;
// a real one comes in later through ReplacePersistenceManager.
Solitaire::Solitaire(Common::Deck deck, bool toWatch, DeferredConstruction)
    : Game(std::move(deck)), persistenceManager(std::make_shared<Persistence::Manager::Dummy>()), watchOnly(toWatch) {}

// Defined here and not in the header, because destroying the History entries needs the complete
// Batch type, which the header only declares.
Solitaire::~Solitaire() = default;

// With a record given, only the piles, the deck fields and the record itself are set; score, score
// type and type name keep their defaults for the restoring code to fill. Without one, a fresh
// record is built and the opening score worked out.
void Solitaire::Construct(std::shared_ptr<GameState::Game> givenEntity) {
    SetupStacks();
    DeckSeed = Deck.deckSeed;
    DeckIsWinnable = Deck.isWinnable;
    if (givenEntity) {
        entity = std::move(givenEntity);
        return;
    }
    entity = std::make_shared<GameState::Game>();
    entity->Deck = Deck.SerializeToString();
    entity->Kind = ClassName();
    entity->Stacks.reserve(Tableau.size() + Foundations.size() + 1);
    for (const auto& stack : Tableau) {
        entity->Stacks.push_back(stack->Entity());
    }
    for (const auto& stack : Foundations) {
        entity->Stacks.push_back(stack->Entity());
    }
    entity->Stacks.push_back(Waste->Entity());

    const auto& preferences = ::Solitaire::Persistence::Preferences::Instance();
    const bool vegas = preferences.VegasScoring();
    scoreType = !vegas                                 ? ScoreType::Standard
                : preferences.CumulativeVegasScoring() ? ScoreType::VegasCumulative
                                                       : ScoreType::Vegas;
    // A Vegas game starts by paying 52 for the deck. In cumulative mode the earlier balance is
    // added: after a cumulative game that ended at 30 the new one opens at -22, and after a plain
    // Vegas game of -20 with a stored balance of 100 it opens at 28.
    _score = vegas ? -52 : 0;
    if (scoreType == ScoreType::VegasCumulative) {
        switch (preferences.LastGameScoreType()) {
        case ScoreType::VegasCumulative: _score += preferences.LastGameScore(); break;
        case ScoreType::Vegas: _score += preferences.LastGameScore() + preferences.CumulativeScore(); break;
        default: _score += preferences.CumulativeScore(); break;
        }
    }
    type = ClassName();
    // Stores the opening balance, stake included. Watch-only games skip this so that a copy or a
    // replay cannot alter the player's running total.
    if (scoreType == ScoreType::VegasCumulative && !watchOnly) {
        ::Solitaire::Persistence::Preferences::Instance().SetCumulativeScore(_score);
    }
    SaveGameState();
    SaveStacksState();
}

// Replaces every pile with an empty one, so pointers and references to the old piles end here. The
// index is rebuilt last, since it would otherwise still point at the destroyed piles.
void Solitaire::SetupStacks() {
    Foundations.clear();
    Tableau.clear();
    Foundations.reserve(std::size(FoundationNames));
    for (const char* name : FoundationNames) {
        Foundations.push_back(std::make_unique<Common::Stack>());
        Foundations.back()->Uid = name;
    }
    Waste = std::make_unique<Common::Stack>();
    Waste->Uid = "Waste";
    Tableau.reserve(std::size(TableauNames));
    for (const char* name : TableauNames) {
        Tableau.push_back(std::make_unique<Common::Stack>());
        Tableau.back()->Uid = name;
    }
    RefreshIndexes();
}

// The index holds plain pointers that own nothing, so it must be rebuilt whenever a pile object is
// replaced or a Uid changes. Waste must already exist.
void Solitaire::RefreshIndexes() {
    IndexedStacks.clear();
    IndexedStacks[Waste->Uid] = Waste.get();
    for (const auto& stack : Foundations) {
        IndexedStacks[stack->Uid] = stack.get();
    }
    for (const auto& stack : Tableau) {
        IndexedStacks[stack->Uid] = stack.get();
    }
}

// Tableau pile n, counted from zero, gets n + 1 cards in deck order, 28 in all, and the rest goes
// to the waste: 24 cards of a 52-card deck.
void Solitaire::DealCards() {
    const auto& cards = Deck.Cards;
    size_t next = 0;
    for (size_t pile = 0; pile < Tableau.size(); ++pile) {
        // Tested before the slice is taken, because the end iterator would otherwise run past the
        // deck. The last pile starts at card 21 and needs a deck of at least 28.
        if (next + pile + 1 > cards.size()) {
            throw Common::ModelException("The deck has too few cards to deal");
        }
        const std::vector<Common::Card> dealt(cards.begin() + next, cards.begin() + next + pile + 1);
        Tableau[pile]->Deal(dealt, true);
        next += pile + 1;
    }
    Waste->Deal(std::vector<Common::Card>(cards.begin() + next, cards.end()), false);
    SaveGameState();
    SaveStacksState();
}

// Searches face-up and face-down cards alike, so a caller that needs a playable card has to check
// FaceUp itself, as MoveCardOntoStack does. The reference is to the live pile and stays good until
// the piles are set up again.
Common::Stack& Solitaire::GetStackByCard(const Common::Card& rootCard) const {
    const auto holds = [&rootCard](const Common::Stack& stack) {
        return Holds(stack.FaceUp, rootCard) || Holds(stack.FaceDown, rootCard);
    };
    for (const auto& stack : Foundations) {
        if (holds(*stack)) {
            return *stack;
        }
    }
    for (const auto& stack : Tableau) {
        if (holds(*stack)) {
            return *stack;
        }
    }
    if (holds(*Waste)) {
        return *Waste;
    }
    throw Common::ModelException(fmt::format("No pile holds the card {}", rootCard.ToString()));
}

Common::Stack& Solitaire::GetStackById(std::string_view id) const {
    const auto found = IndexedStacks.find(id);
    if (found == IndexedStacks.end()) {
        throw Common::ModelException(fmt::format("No pile is named \"{}\"", id));
    }
    return *found->second;
}

const Common::Card& Solitaire::GetCardById(std::string_view id) const { return Deck[id]; }

bool Solitaire::IsFoundation(const Common::Stack* stack) const {
    return Common::StackExtensions::IsIn(stack, &Foundations);
}

bool Solitaire::IsTableau(const Common::Stack* stack) const { return Common::StackExtensions::IsIn(stack, &Tableau); }

bool Solitaire::CanMergeStacks(const Common::Stack* stack, const Common::Stack* destination) const {
    // Nothing may be put on the waste. This comes before the null report, so a waste destination
    // is refused without an analytics event even when stack is null.
    if (destination != nullptr && destination == Waste.get()) {
        return false;
    }
    if (stack == nullptr || destination == nullptr) {
        Velmora::SDK::Analytics().LogEvent(
            "CanMergeStacksNullRef", Velmora::StringPayload{{"stack", TrueOrFalse(stack == nullptr)},
                                                            {"destination", TrueOrFalse(destination == nullptr)}});
        return false;
    }
    if (stack->FaceUp.empty()) {
        return false;
    }
    const Common::Card& root = stack->FaceUp.front();
    const auto rank = [](const Common::Card& card) { return static_cast<int32_t>(card.Denomination); };
    if (IsFoundation(destination)) {
        // Foundations take one card at a time, so a run such as Four and Three is refused even if
        // its root would fit.
        if (stack->FaceUp.size() != 1) {
            return false;
        }
        if (destination->FaceUp.empty()) {
            return root.Denomination == Common::Denomination::Ace;
        }
        if (destination->FaceUp.back().Suit != root.Suit) {
            return false;
        }
        // The step from Ace to Two is tested by name, so it holds whatever number the Ace has in
        // the enumeration; from there on each card must rank one above the top, such as a Five on
        // a Four.
        if (destination->FaceUp.size() == 1) {
            return root.Denomination == Common::Denomination::Two;
        }
        return rank(root) == rank(destination->FaceUp.back()) + 1;
    }
    if (IsTableau(destination)) {
        const bool king = root.Denomination == Common::Denomination::King;
        // A King goes only to a pile without face-up cards, and such a pile takes only a King. If
        // just one of the two holds, the move is refused.
        if (king || destination->FaceUp.empty()) {
            return king && destination->FaceUp.empty();
        }
        // Only the root is compared with the pile's top, for example a red Seven on a black Eight.
        // The order inside the moving run is taken as given.
        const Common::Card& top = destination->FaceUp.back();
        return rank(top) == rank(root) + 1 && Common::CardExtensions::DifferentColorFrom(top, root);
    }
    return false;
}

// Tests the card by itself, without looking up the pile it lies in, so cards on top of it do not
// count against the move.
bool Solitaire::CanMergeStacks(const Common::Card& card, const Common::Stack* stack) const {
    const auto run = Common::Stack::CreateFromCard(card);
    return CanMergeStacks(run.get(), stack);
}

int32_t Solitaire::GetReward(int32_t actionCode) const {
    const bool standard = scoreType == ScoreType::Standard;
    switch (actionCode) {
    case TableauToFoundation:
    case WasteToFoundation: return standard ? 10 : 5;
    case WasteToTableau: return standard ? 5 : 0;
    case FoundationToTableau: return standard ? -15 : -5;
    case WasteRecycle: return standard ? -100 : 0;
    case TableauCardTurned: return standard ? 5 : 0;
    // The divisor never drops below 25, which avoids a division by zero and caps the bonus at
    // 28000. A win after 100 seconds brings 7000.
    case WinBonus: return standard ? 700000 / std::max(SecondsOfGameTime, 25) : 0;
    case UndoPenalty:
    case TimePenalty: return standard ? -2 : 0;
    default: Engine::Log::Warning(fmt::format("Unrecognized action: {}", actionCode)); return 0;
    }
}

void Solitaire::TriggerScoreReward(int32_t scoreReward) {
    _score += scoreReward;
    // A Standard score stops at zero after each single reward, so 40 points and a recycle at -100
    // give 0, not -60. Vegas scores may go negative, which their opening stake relies on.
    if (scoreType == ScoreType::Standard && _score < 0) {
        _score = 0;
    }
    OnGameScoreChanged.Raise(_score);
    SaveGameState();
}

void Solitaire::TickSecond() {
    // The clock stands still until the first counted move and stops once the game is won. In
    // between, each full ten seconds costs 2 points in Standard scoring.
    if (Won || MoveCount == 0) {
        return;
    }
    ++SecondsOfGameTime;
    if (SecondsOfGameTime % 10 == 0) {
        TriggerScoreReward(GetReward(TimePenalty));
    }
    OnGameTimeChanged.Raise(SecondsOfGameTime);
    SaveGameState();
}

void Solitaire::TickMove() {
    ++MoveCount;
    SaveGameState();
    OnMoveCountChanged.Raise(MoveCount);
    OnMoveCountIncreased.Raise();
}

void Solitaire::CheckWin() {
    size_t onFoundations = 0;
    for (const auto& stack : Foundations) {
        onFoundations += stack->FaceUp.size();
    }
    if (onFoundations == 52) {
        TriggerGameWon();
    }
}

void Solitaire::TriggerGameWon() {
    // Won makes this a one-time step: a second call adds no bonus and creates no second record.
    // Bonus and flag are set before the manager is called, so it sees the final score of a won
    // game.
    if (Won) {
        return;
    }
    _score += GetReward(WinBonus);
    Won = true;
    const auto record = persistenceManager->OnGameWon(*this);
    OnGameWon.Raise(record);
}

void Solitaire::TriggerGameLost() {
    const auto record = persistenceManager->OnGameLost(*this);
    OnGameLost.Raise(record);
}

void Solitaire::SetWatchOnly(bool value) {
    watchOnly = value;
    OnWatchOnlyChanged.Raise(watchOnly);
}

void Solitaire::NotifyAboutScoreAndTime() {
    OnGameScoreChanged.Raise(_score);
    OnGameTimeChanged.Raise(SecondsOfGameTime);
    OnMoveCountChanged.Raise(MoveCount);
    OnWatchOnlyChanged.Raise(watchOnly);
}

void Solitaire::ReplacePersistenceManager(std::shared_ptr<Persistence::Manager> manager) {
    // Refused here because the save methods use the manager without a null test.
    if (!manager) {
        throw Common::ModelException("A game needs a persistence manager");
    }
    persistenceManager = std::move(manager);
    SaveGameState();
    SaveStacksState();
}

std::string Solitaire::Type() const { return type.empty() ? ClassName() : type; }

void Solitaire::SaveGameState() {
    if (!watchOnly) {
        persistenceManager->SaveGameState(*this);
    }
}

void Solitaire::SaveStacksState() {
    if (!watchOnly) {
        persistenceManager->SaveStacksState(*this);
    }
}

void Solitaire::AddHistoryEntry(std::unique_ptr<Actions::Batch> batch) {
    // The batch is dropped in a watch-only game, so its moves leave nothing for Undo to reverse.
    if (watchOnly) {
        return;
    }
    History.push_back(std::move(batch));
    persistenceManager->AddHistoryEntry(*this, *History.back());
}

void Solitaire::CheckGameStateChange(bool checkWin) {
    if (checkWin) {
        CheckWin();
    }
    if (!watchOnly) {
        CheckAutocomplete();
    }
}

// Makes the move, turns up what it uncovers and records both as one batch, so that a single Undo
// reverses them together. Legality is not tested here; only a face-down card is refused, before
// anything changes.
void Solitaire::MoveCardOntoStack(const Common::Card& card, Common::Stack& targetStack) {
    // The source has to be found before the move runs, since afterwards the lookup would return
    // the target.
    Common::Stack& source = GetStackByCard(card);
    if (!Holds(source.FaceUp, card)) {
        throw Common::ModelException(fmt::format("The card {} lies face down", card.ToString()));
    }
    auto batch = std::make_unique<Actions::Batch>();
    auto move = std::make_shared<Actions::Move>(*this, card, &targetStack, 0);
    const bool fromWaste = &source == Waste.get();
    const bool fromTableau = IsTableau(&source);
    const bool fromFoundation = IsFoundation(&source);
    const bool toFoundation = IsFoundation(&targetStack);
    const bool toTableau = IsTableau(&targetStack);
    std::optional<int32_t> code;
    if (fromWaste && toFoundation) {
        code = WasteToFoundation;
    }
    if (fromTableau && toFoundation) {
        code = TableauToFoundation;
    }
    if (fromWaste && toTableau) {
        code = WasteToTableau;
    }
    if (fromFoundation && toTableau) {
        code = FoundationToTableau;
    }
    // Pairs without a code, such as tableau to tableau, keep the command's default reward. The
    // reward is set before Do so that the command already carries it when it runs.
    if (code) {
        move->ScoreReward = GetReward(*code);
    }
    move->Do();
    batch->Actions.push_back(move);
    // The waste is left out because its cards are turned only by dealing.
    while (&source != Waste.get() && source.NeedsFlip()) {
        auto flip = std::make_shared<Actions::Flip>(*this, &source);
        if (fromTableau) {
            flip->ScoreReward = GetReward(TableauCardTurned);
        }
        flip->Do();
        batch->Actions.push_back(flip);
    }
    AddHistoryEntry(std::move(batch));
    TickMove();
    SaveStacksState();
    // The win check comes last, so the winning move is already in the history, counted and saved
    // when the game is closed.
    CheckGameStateChange(true);
}

void Solitaire::DealCardsFromWasteStack() {
    auto flip = std::make_shared<Actions::Flip>(*this, Waste.get());
    flip->Do();
    AddHistoryEntry(std::make_unique<Actions::Batch>(std::move(flip)));
    TickMove();
    SaveStacksState();
}

// Only Standard scoring allows a recycle, so in both Vegas modes the waste is gone through once.
bool Solitaire::CanRotateStack() const { return scoreType == ScoreType::Standard; }

bool Solitaire::RotateWasteStack() {
    if (!CanRotateStack()) {
        return false;
    }
    ++WastePileFlipCount;
    auto rotate = std::make_shared<Actions::Rotate>(*this, Waste.get());
    rotate->ScoreReward = GetReward(WasteRecycle);
    rotate->Do();
    AddHistoryEntry(std::make_unique<Actions::Batch>(std::move(rotate)));
    TickMove();
    SaveStacksState();
    return true;
}

// Takes back the newest batch but counts as a move of its own, so MoveCount rises. In Standard
// scoring, undoing a move worth 10 with a flip worth 5 takes a score of 50 to 48 for the penalty
// and then to 33.
void Solitaire::Undo() {
    if (History.empty()) {
        return;
    }
    Actions::Batch& last = *History.back();
    // First, so that an undo that fails changes nothing.
    last.Undo();
    ++UndoCount;
    TriggerScoreReward(GetReward(UndoPenalty));
    const int32_t rewards = std::accumulate(last.Actions.begin(), last.Actions.end(), int32_t{0},
                                            [](int32_t sum, const auto& action) { return sum + action->ScoreReward; });
    TriggerScoreReward(-rewards);
    // The batch leaves History before the manager is told, yet stays alive in this local because
    // RemoveHistoryEntry still needs it.
    const std::unique_ptr<Actions::Batch> batch = std::move(History.back());
    History.pop_back();
    TickMove();
    persistenceManager->RemoveHistoryEntry(*this, *batch);
    SaveStacksState();
}

void Solitaire::TriggerCardFlipped(Common::Stack& stack, int32_t count) {
    stack.FlipCard(count);
    OnCardFlipped.Raise(stack, count);
    // This test also stops endless recursion: CheckAutocomplete plans by running commands on a
    // watch-only copy, and these come back through the Trigger methods.
    if (!watchOnly) {
        CheckAutocomplete();
    }
}

void Solitaire::TriggerCardUnFlipped(Common::Stack& stack, int32_t count) {
    stack.FlopCard(count);
    OnCardUnFlipped.Raise(stack, count);
    // Turning a tableau card face down again makes CheckAutocomplete raise an empty result, which
    // withdraws an offer made earlier.
    if (!watchOnly) {
        CheckAutocomplete();
    }
}

void Solitaire::TriggerCardMoved(const Common::Card& rootCard, Common::Stack& stack) {
    const Common::Card card = rootCard; // the caller's card may live in a list that this move changes
    Common::Stack& source = GetStackByCard(card);
    // The run from the card up goes over as a whole, without a pile made for it: planners move cards
    // hundreds of times per plan.
    std::vector<Common::Card>& sourceCards = source.FaceUp;
    const auto root = std::find(sourceCards.begin(), sourceCards.end(), card);
    if (root == sourceCards.end()) {
        throw Common::ModelException(fmt::format("The card {} lies face down", card.ToString()));
    }
    // Inserting a list's own tail into itself would invalidate the iterators, so a move onto the
    // same pile leaves the cards alone. Otherwise, with 9 8 7 face up and the 8 as root, 8 7 go
    // over and 9 stays.
    if (&stack != &source) {
        stack.FaceUp.insert(stack.FaceUp.end(), root, sourceCards.end());
        sourceCards.erase(root, sourceCards.end());
    }
    // Counts moves in a row that bring a card onto a foundation from elsewhere; any other move,
    // even between two foundations, resets the streak.
    if (IsFoundation(&stack) && !IsFoundation(&source)) {
        ++FoundationStreak;
    } else {
        FoundationStreak = 0;
    }
    OnCardMoved.Raise(card, stack, source);
    if (!watchOnly) {
        CheckAutocomplete();
    }
}

void Solitaire::TriggerStackRotated(Common::Stack& stack) {
    stack.Rotate();
    OnStackRotated.Raise(stack);
    if (!watchOnly) {
        CheckAutocomplete();
    }
}

// Changes the pile only. The recycle's cost is given back by Undo from the rewards stored in the
// batch.
void Solitaire::TriggerStackUnRotated(Common::Stack& stack) {
    stack.UnRotate();
    OnStackUnRotated.Raise(stack);
    if (!watchOnly) {
        CheckAutocomplete();
    }
}

} // namespace Solitaire::Games::Solitaire
