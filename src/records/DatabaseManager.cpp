/*
 * Turns events of the running game into database rows: the game row, its piles, its undo history
 * and the record of a finished game. Each method first calls Writer to bind this object to the
 * game's record, then copies what has to be written and queues a closure. The closures share one
 * WriterRows, which holds the row ids the writer has assigned so far, so a later save finds the
 * rows of an earlier one even while the main thread's records have no ids yet. New ids travel back
 * through weak pointers, which do not keep a discarded record alive.
 */
#include "records/DatabaseManager.h"

#include "engine/Clock.h"
#include "model/Action.h"
#include "model/Batch.h"
#include "model/Solitaire.h"
#include "model/Stack.h"
#include "records/Connection.h"
#include "records/GameStore.h"
#include "records/Snapshot.h"

namespace Solitaire::Games::Solitaire::Persistence {

namespace {

using ::Solitaire::Persistence::Entities::GameStore;
using ::Solitaire::Persistence::GameState::Snapshot;
using ::Solitaire::Persistence::SQLite::Connection;
using ActionRecord = ::Solitaire::Persistence::GameState::Action;
using GameRecord = DatabaseManager::GameRecord;
using BatchRecord = DatabaseManager::BatchRecord;
using StackRecord = DatabaseManager::StackRecord;
using WriterRows = DatabaseManager::WriterRows;

// The row's columns without the memory-only lists: the writer needs none of them, and copying a long undo
// history on every save would cost the main thread more than the save itself.
GameRecord Columns(GameRecord& record) {
    // Moving the lists out leaves them empty while the record is copied, so no list element is
    // copied; they are moved back before returning. The record is incomplete in between, so this
    // must run on the thread that owns it.
    auto stacks = std::move(record.Stacks);
    auto batches = std::move(record.Batches);
    GameRecord columns = record;
    record.Stacks = std::move(stacks);
    record.Batches = std::move(batches);
    return columns;
}

// A batch with actions of its own, so that nothing the copy's saves write into reaches the original.
BatchRecord DeepCopy(const BatchRecord& record) {
    // Copying the record copies only the shared pointers to its actions, so each one is replaced
    // by a new object. No action pointer may be null.
    BatchRecord copy = record;
    for (auto& action : copy.Actions)
        action = std::make_shared<ActionRecord>(*action);
    return copy;
}

void SaveGameRow(WriterRows& writer, GameRecord row, const std::weak_ptr<GameRecord>& entity) {
    // The writer's id replaces the one in the copied columns, which may be out of date. If two
    // saves are queued for a new game and the first inserts row 7, the second still carries no id
    // but gets 7 here and updates that row instead of inserting another.
    row.Id = writer.Game.Get();
    const bool inserting = !row.Id;
    Snapshot::Save(row);
    if (inserting) {
        writer.Game.Assigned(*row.Id);
        Connection::Instance().PostId(entity, &GameRecord::Id, *row.Id);
    }
}

// Pile and history rows name their game row, which is saved first when it has no id yet.
int32_t GameRowId(WriterRows& writer, const GameRecord& columns, const std::weak_ptr<GameRecord>& entity) {
    if (const std::optional<int32_t> id = writer.Game.Get())
        return *id;
    SaveGameRow(writer, columns, entity);
    return *writer.Game.Get();
}

} // namespace

// Must run before a closure captures the members entity and writer, since it switches them when
// the game has a different record. Closures queued earlier keep the previous WriterRows through
// their own shared pointer and go on writing to the previous game's rows. History ids are not
// loaded here; RemoveHistoryEntry falls back to those in the batch record.
const std::shared_ptr<WriterRows>& DatabaseManager::Writer(Solitaire& game) {
    if (!writer || entity != game.entity) {
        entity = game.entity;
        writer = std::make_shared<WriterRows>();
        // A restored game's rows are in the file already.
        writer->Game = WriterId(entity->Id);
        for (const auto& stack : entity->Stacks)
            if (stack->Id)
                writer->Piles.emplace(stack->Uid, WriterId(stack->Id));
    }
    return writer;
}

// Builds the record without saving it. Streaks continue from the last stored game of the kind:
// after a WinStreak of 3 and a LoseStreak of 0, a win gives 4 and 0, a loss 0 and 1. With no
// earlier game, or when the read fails, the running streak starts at 1.
std::shared_ptr<::Solitaire::Persistence::Entities::Game> DatabaseManager::Finished(Solitaire& game,
                                                                                    const std::string& kind, bool won) {
    const auto last =
        Connection::ReadOr("the streak's last finished game", std::optional<::Solitaire::Persistence::Entities::Game>{},
                           [&kind] { return GameStore::LastByKind(kind); });
    auto record = std::make_shared<::Solitaire::Persistence::Entities::Game>();
    record->FinishedAt = Engine::Clock::UtcNow();
    record->GameId = game.entity->Id;
    record->Kind = kind;
    record->Won = won;
    record->Duration = game.SecondsOfGameTime;
    record->Moves = game.MoveCount;
    record->Undos = game.UndoCount;
    record->Hints = game.HintsCount;
    record->DeckSeed = game.DeckSeed;
    record->DeckIsWinnable = game.DeckIsWinnable;
    record->Score = game.Score();
    record->WinStreak = won ? (last ? last->WinStreak + 1 : 1) : 0;
    record->LoseStreak = won ? 0 : (last ? last->LoseStreak + 1 : 1);
    // SaveFinished has no game parameter and captures the member writer, which must belong to this
    // game by then.
    Writer(game);
    return record;
}

// The writer saves a copy of its own (the caller may change the returned record) and hands the id back.
void DatabaseManager::SaveFinished(const std::shared_ptr<::Solitaire::Persistence::Entities::Game>& record) {
    using FinishedGame = ::Solitaire::Persistence::Entities::Game;
    Connection::Instance().Schedule(
        [writer = writer, saved = *record, target = std::weak_ptr<FinishedGame>(record)] {
            FinishedGame row = saved;
            // The game row's id may not have reached the main thread yet; the record learns it with its own.
            if (!row.GameId)
                row.GameId = writer->Game.Get();
            GameStore::Save(row);
            Connection::Instance().PostId(target, &FinishedGame::Id, *row.Id);
            if (row.GameId)
                Connection::Instance().PostId(target, &FinishedGame::GameId, *row.GameId);
        },
        "Entities.Game", "Save");
}

std::shared_ptr<::Solitaire::Persistence::Entities::Game> DatabaseManager::OnGameWon(Solitaire& game) {
    auto record = Finished(game, game.Type(), true);
    SaveFinished(record);
    return record;
}

std::shared_ptr<::Solitaire::Persistence::Entities::Game> DatabaseManager::OnGameLost(Solitaire& game) {
    auto record = Finished(game, game.ClassName(), false);
    // A game given up without a move gets no row, so later streaks and totals do not see it. The
    // caller still receives the record, without an Id.
    if (game.MoveCount >= 1)
        SaveFinished(record);
    return record;
}

void DatabaseManager::SaveGameState(Solitaire& game) {
    GameRecord& record = *game.entity;
    record.FoundationStreak = game.FoundationStreak;
    record.SecondsOfGameTime = game.SecondsOfGameTime;
    record.MoveCount = game.MoveCount;
    record.ScoreType = ScoreTypeName(game.scoreType);
    record.Score = game.Score();
    record.WastePileFlipCount = game.WastePileFlipCount;
    record.UndoCount = game.UndoCount;
    record.HintsCount = game.HintsCount;
    Connection::Instance().Schedule([writer = Writer(game), target = std::weak_ptr<GameRecord>(entity),
                                     columns = Columns(record)] { SaveGameRow(*writer, columns, target); },
                                    "GameState.Game", "Save");
}

void DatabaseManager::SaveStacksState(Solitaire& game) {
    Writer(game);
    // The piles' texts are taken now, on the main thread that owns the piles.
    std::vector<std::shared_ptr<StackRecord>> piles;
    for (const auto& pile : game.Foundations)
        piles.push_back(pile->Entity());
    for (const auto& pile : game.Tableau)
        piles.push_back(pile->Entity());
    piles.push_back(game.Waste->Entity());
    // The record's pile list is replaced as a whole, in the order foundations, tableau, waste.
    entity->Stacks = piles;
    // Both lists are filled in the same order, because the closure uses one index to pair a saved
    // text with the record that receives its id.
    std::vector<StackRecord> texts;
    std::vector<std::weak_ptr<StackRecord>> targets;
    for (const auto& pile : piles) {
        texts.push_back(*pile);
        targets.push_back(pile);
    }
    Connection::Instance().Schedule(
        [writer = writer, game = std::weak_ptr<GameRecord>(entity), columns = Columns(*entity),
         texts = std::move(texts), targets = std::move(targets)] {
            const int32_t gameId = GameRowId(*writer, columns, game);
            for (size_t i = 0; i < texts.size(); ++i) {
                StackRecord row = texts[i];
                // Each pile keeps its row: the rows are matched to the piles by name.
                WriterId& id = writer->Piles[row.Uid];
                // A pile seen for the first time has an empty entry here, so its row is inserted;
                // later saves find the id and update that row.
                row.Id = id.Get();
                row.GameId = gameId;
                const bool inserting = !row.Id;
                Snapshot::Save(row);
                if (inserting) {
                    id.Assigned(*row.Id);
                    Connection::Instance().PostId(targets[i], &StackRecord::Id, *row.Id);
                }
            }
        },
        "GameState.Stack", "Save");
}

void DatabaseManager::AddHistoryEntry(Solitaire& game, Actions::Batch& batch) {
    Writer(game);
    const std::shared_ptr<BatchRecord>& record = batch.Entity();
    // A new entry: it has no rows yet.
    BatchRecord copy = DeepCopy(*record);
    // Ids are cleared in the copy only, which makes the save insert new rows even if the batch was
    // stored before.
    copy.Id.reset();
    for (const auto& action : copy.Actions)
        action->Id.reset();
    // Taken in the order of the copy's actions, so that index i below means the same action in
    // both lists.
    std::vector<std::weak_ptr<ActionRecord>> actionTargets(record->Actions.begin(), record->Actions.end());
    Connection::Instance().Schedule(
        [writer = writer, game = std::weak_ptr<GameRecord>(entity), columns = Columns(*entity), copy = std::move(copy),
         target = std::weak_ptr<BatchRecord>(record), actionTargets = std::move(actionTargets)] {
            // The captured actions sit behind shared pointers and could be written to even from a
            // const closure. This second copy receives the new ids and leaves the captured entry
            // without any.
            BatchRecord row = DeepCopy(copy);
            row.GameId = GameRowId(*writer, columns, game);
            Snapshot::Save(row);
            WriterRows::History history;
            history.Batch.Assigned(*row.Id);
            Connection::Instance().PostId(target, &BatchRecord::Id, *row.Id);
            for (size_t i = 0; i < row.Actions.size(); ++i) {
                const int32_t actionId = *row.Actions[i]->Id;
                history.Actions.emplace_back().Assigned(actionId);
                Connection::Instance().PostId(actionTargets[i], &ActionRecord::Id, actionId);
            }
            // Replaces what was known under this Uid, so a later removal addresses the rows just
            // inserted.
            writer->Batches[row.Uid] = std::move(history);
        },
        "GameState.Batch", "Save");
    entity->Batches.push_back(record);
}

void DatabaseManager::RemoveHistoryEntry(Solitaire& game, Actions::Batch& batch) {
    Writer(game);
    const std::shared_ptr<BatchRecord>& record = batch.Entity();
    // The ids the main thread knows: a restored entry's, or those handed back; the writer may know newer.
    Connection::Instance().Schedule(
        [writer = writer, copy = DeepCopy(*record)] {
            BatchRecord row = DeepCopy(copy);
            // Ids known to the writer win over the copied ones. When a move is added and undone
            // quickly, the main thread's record may still have no ids, although the rows exist by
            // the time this closure runs.
            if (const auto found = writer->Batches.find(row.Uid); found != writer->Batches.end()) {
                if (const auto id = found->second.Batch.Get())
                    row.Id = id;
                for (size_t i = 0; i < row.Actions.size() && i < found->second.Actions.size(); ++i)
                    if (const auto id = found->second.Actions[i].Get())
                        row.Actions[i]->Id = id;
            }
            Snapshot::Destroy(row);
        },
        "GameState.Batch", "Destroy");
    // Compares shared pointers, so only this very record leaves the list, not another with equal
    // contents.
    std::erase(entity->Batches, record);
}

} // namespace Solitaire::Games::Solitaire::Persistence
