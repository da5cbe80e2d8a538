/*
 * Stores a game as rows in four tables and puts it together again. Stacks and batches point to
 * their game through GameId, actions to their batch through BatchId, so a parent needs its id
 * before its children are saved. Loading runs the other way: the first game row is read, then its
 * batches with their actions and its stacks. Direct saves, deletes and reads use the calling
 * thread's connection, while the bulk deletions are scheduled on the shared Connection.
 */
#include "records/Snapshot.h"

#include <map>
#include <stdexcept>

#include "gamedata/ScoreType.h"
#include "records/Connection.h"
#include "gamedata/Preferences.h"

namespace Solitaire::Persistence::GameState {

namespace {

using SQLite::Connection;

Lib::SqliteDatabase& Database() { return Connection::Instance().SQLite(); }

// Moves each row into an object of its own, keeping the query's order. The rows are taken by
// value, so a query result can be passed straight in.
template <class T>
std::vector<std::shared_ptr<T>> Shared(std::vector<T> rows) {
    std::vector<std::shared_ptr<T>> shared;
    shared.reserve(rows.size());
    for (T& row : rows)
        shared.push_back(std::make_shared<T>(std::move(row)));
    return shared;
}

} // namespace

// Built on the first call and shared afterwards. Batches and Stacks are not columns here;
// GetLastGame fills them from their own tables.
const Lib::SqliteMapping<Game>& Snapshot::GameMapping() {
    static const Lib::SqliteMapping<Game> mapping = [] {
        Lib::SqliteMapping<Game> m("GameStateGame", &Game::Id);
        m.Column("Kind", &Game::Kind)
            .Column("Deck", &Game::Deck)
            .Column("SecondsOfGameTime", &Game::SecondsOfGameTime)
            .Column("ScoreType", &Game::ScoreType)
            .Column("Score", &Game::Score)
            .Column("WastePileFlipCount", &Game::WastePileFlipCount)
            .Column("MoveCount", &Game::MoveCount)
            .Column("FoundationStreak", &Game::FoundationStreak)
            .Column("UndoCount", &Game::UndoCount)
            .Column("HintsCount", &Game::HintsCount);
        return m;
    }();
    return mapping;
}

const Lib::SqliteMapping<Stack>& Snapshot::StackMapping() {
    static const Lib::SqliteMapping<Stack> mapping = [] {
        Lib::SqliteMapping<Stack> m("GameStateStack", &Stack::Id);
        m.Column("GameId", &Stack::GameId)
            .Column("Kind", &Stack::Kind)
            .Column("Uid", &Stack::Uid)
            .Column("FaceDown", &Stack::FaceDown)
            .Column("FaceUp", &Stack::FaceUp);
        return m;
    }();
    return mapping;
}

// Actions is not a column, so saving through this mapping alone stores no action; Save(Batch&)
// adds them.
const Lib::SqliteMapping<Batch>& Snapshot::BatchMapping() {
    static const Lib::SqliteMapping<Batch> mapping = [] {
        Lib::SqliteMapping<Batch> m("GameStateBatch", &Batch::Id);
        m.Column("Uid", &Batch::Uid).Column("GameId", &Batch::GameId);
        return m;
    }();
    return mapping;
}

const Lib::SqliteMapping<Action>& Snapshot::ActionMapping() {
    static const Lib::SqliteMapping<Action> mapping = [] {
        Lib::SqliteMapping<Action> m("GameStateAction", &Action::Id);
        m.Column("BatchId", &Action::BatchId)
            .Column("Kind", &Action::Kind)
            .Column("Card", &Action::Card)
            .Column("SourceStack", &Action::SourceStack)
            .Column("DestinationStack", &Action::DestinationStack)
            .Column("FlipCount", &Action::FlipCount)
            .Column("ScoreReward", &Action::ScoreReward);
        return m;
    }();
    return mapping;
}

void Snapshot::Save(Game& game) { GameMapping().Save(Database(), game); }

void Snapshot::Save(Stack& stack) {
    if (!stack.GameId)
        throw std::logic_error("not implemented: pile record without a game id");
    StackMapping().Save(Database(), stack);
}

void Snapshot::Save(Batch& batch) {
    if (!batch.GameId)
        throw std::logic_error("not implemented: batch record without a game id");
    // The batch goes first because its actions take their BatchId from its Id. If that were still
    // empty, saving the first action would throw.
    BatchMapping().Save(Database(), batch);
    for (const auto& action : batch.Actions) {
        action->BatchId = batch.Id;
        Save(*action);
    }
}

void Snapshot::Save(Action& action) {
    if (!action.BatchId)
        throw std::logic_error("not implemented: action record without a batch id");
    ActionMapping().Save(Database(), action);
}

void Snapshot::Destroy(const Batch& batch) {
    BatchMapping().Delete(Database(), batch);
    // Deletes the actions held in memory, one by one. Rows that carry this batch's id but are not
    // in the list stay in the table.
    for (const auto& action : batch.Actions)
        Destroy(*action);
}

void Snapshot::Destroy(const Action& action) { ActionMapping().Delete(Database(), action); }

std::shared_ptr<Game> Snapshot::GetLastGame() {
    std::optional<Game> found = GameMapping().QueryFirst(Database(), GameMapping().SelectAll());
    if (!found)
        return nullptr;
    auto game = std::make_shared<Game>(std::move(*found));
    // The game's Id selects the child rows, with 0 standing in for a missing one.
    game->Batches = AllBatches(game->Id.value_or(0));
    game->Stacks = AllStacks(game->Id.value_or(0));
    return game;
}

// The query names no order, unlike the one for batches, so callers must not read a meaning into
// the sequence.
std::vector<std::shared_ptr<Stack>> Snapshot::AllStacks(int32_t gameId) {
    return Shared(StackMapping().Query(Database(), StackMapping().SelectAll() + " where GameId = ?", gameId));
}

std::vector<std::shared_ptr<Batch>> Snapshot::AllBatches(int32_t gameId) {
    std::map<int32_t, std::vector<std::shared_ptr<Action>>> actionsByBatch;
    // One query fetches the actions of all batches, and grouping them here saves a query per
    // batch. Reading by Id keeps each group in order: actions 1, 2 and 3 with batch ids 5, 6 and 5
    // become 5 -> {1, 3} and 6 -> {2}. Actions without a batch id gather under 0.
    for (Action& action : ActionMapping().Query(Database(), ActionMapping().SelectAll() + " order by Id"))
        actionsByBatch[action.BatchId.value_or(0)].push_back(std::make_shared<Action>(std::move(action)));
    std::vector<std::shared_ptr<Batch>> batches =
        Shared(BatchMapping().Query(Database(), BatchMapping().SelectAll() + " where GameId = ? order by Id", gameId));
    // A batch with no group keeps the Actions it was built with.
    for (const auto& batch : batches)
        if (const auto found = actionsByBatch.find(batch->Id.value_or(0)); found != actionsByBatch.end())
            batch->Actions = std::move(found->second);
    return batches;
}

std::vector<Action> Snapshot::AllActions() { return ActionMapping().Query(Database(), ActionMapping().SelectAll()); }

void Snapshot::Cleanup() {
    using Games::Solitaire::ScoreType;
    // The carry is lost rather than the new game when the file cannot be read now.
    if (const std::shared_ptr<Game> game =
            Connection::ReadOr("the score carry's last game", std::shared_ptr<Game>{}, [] { return GetLastGame(); })) {
        Preferences& preferences = Preferences::Instance();
        preferences.SetLastGameScore(game->Score);
        // A name that is not recognised counts as None, so the cumulative score is left as it was.
        const ScoreType scoreType = Games::Solitaire::ScoreTypeFromName(game->ScoreType).value_or(ScoreType::None);
        preferences.SetLastGameScoreType(scoreType);
        if (scoreType == ScoreType::VegasCumulative) {
            // The setting must be read before the next line turns it on, or the score would be
            // carried every time. With a score of 40, the carry is 40 if saving was on and 0 if it
            // was off; either way saving is on afterwards.
            preferences.SetCumulativeScore(preferences.SaveCumulativeScore() ? game->Score : 0);
            preferences.SetSaveCumulativeScore(true);
        }
    }
    // Queued whether or not a game was read. Database() is called inside the closure so that it
    // gives the connection of the thread running it, not the caller's.
    Connection::Instance().Schedule(
        [] {
            Lib::SqliteDatabase& database = Database();
            GameMapping().DeleteAll(database);
            ActionMapping().DeleteAll(database);
            BatchMapping().DeleteAll(database);
            StackMapping().DeleteAll(database);
        },
        "GameState.Game", "Cleanup");
}

// The game and stack rows stay, so the game can still be restored, only without its batches.
void Snapshot::ClearHistory() {
    Connection::Instance().Schedule(
        [] {
            Lib::SqliteDatabase& database = Database();
            ActionMapping().DeleteAll(database);
            BatchMapping().DeleteAll(database);
        },
        "GameState.Batch", "ClearHistory");
}

std::optional<int32_t> Snapshot::StoredGameId() {
    // The same query as in GetLastGame, so both pick their game in the same way.
    const std::optional<Game> stored = GameMapping().QueryFirst(Database(), GameMapping().SelectAll());
    return stored ? stored->Id : std::nullopt;
}

} // namespace Solitaire::Persistence::GameState
