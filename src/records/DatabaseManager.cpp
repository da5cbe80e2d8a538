#include "records/DatabaseManager.h"

#include "engine/Clock.h"
#include "engine/MainThread.h"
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

// Saves the writer's game row when it has no id yet, and tells the main thread's record the id once the row
// is committed: an id from a rolled-back pass names no row.
void EnsureSaved(::Solitaire::Persistence::GameState::Game& row,
                 const std::shared_ptr<::Solitaire::Persistence::GameState::Game>& entity) {
    if (row.Id)
        return;
    Snapshot::Save(row);
    Connection::Instance().OnCommit(
        [entity, id = row.Id] { Engine::MainThread::Post([entity, id] { entity->Id = id; }); });
}

// The row's columns without the memory-only lists: the writer needs none of them, and copying a long undo
// history on every save would cost the main thread more than the save itself.
::Solitaire::Persistence::GameState::Game Columns(::Solitaire::Persistence::GameState::Game& record) {
    auto stacks = std::move(record.Stacks);
    auto batches = std::move(record.Batches);
    ::Solitaire::Persistence::GameState::Game columns = record;
    record.Stacks = std::move(stacks);
    record.Batches = std::move(batches);
    return columns;
}

} // namespace

DatabaseManager::WriterRecords& DatabaseManager::Writer(Solitaire& game) {
    if (!writer || entity != game.entity) {
        entity = game.entity;
        writer = std::make_shared<WriterRecords>();
        writer->Game = Columns(*entity);
        for (const auto& stack : entity->Stacks)
            writer->Stacks.push_back(std::make_shared<StackRecord>(*stack));
        batches.clear();
    }
    return *writer;
}

std::shared_ptr<::Solitaire::Persistence::Entities::Game> DatabaseManager::Finished(Solitaire& game,
                                                                                    const std::string& kind, bool won) {
    const auto last = GameStore::LastByKind(kind);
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
    return record;
}

std::shared_ptr<::Solitaire::Persistence::Entities::Game> DatabaseManager::OnGameWon(Solitaire& game) {
    auto record = Finished(game, game.Type(), true);
    // The writer saves its own copy: the caller may change the returned record.
    Connection::Instance().Schedule([saved = *record]() mutable { GameStore::Save(saved); }, "Entities.Game", "Save");
    return record;
}

std::shared_ptr<::Solitaire::Persistence::Entities::Game> DatabaseManager::OnGameLost(Solitaire& game) {
    auto record = Finished(game, game.ClassName(), false);
    if (game.MoveCount >= 1)
        Connection::Instance().Schedule([saved = *record]() mutable { GameStore::Save(saved); }, "Entities.Game",
                                        "Save");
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
    Writer(game);
    GameRecord columns = Columns(record);
    Connection::Instance().Schedule(
        // Copied, not moved, into the writer's row: a retried pass runs the closure again.
        [writer = writer, entity = entity, columns = std::move(columns)] {
            const std::optional<int32_t> id = writer->Game.Id;
            writer->Game = columns;
            writer->Game.Id = id;
            if (writer->Game.Id)
                Snapshot::Save(writer->Game);
            else
                EnsureSaved(writer->Game, entity);
        },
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
    entity->Stacks = piles;
    std::vector<StackRecord> texts;
    for (const auto& pile : piles)
        texts.push_back(*pile);
    // Each pile keeps its row: the writer's records are matched to the piles by name.
    Connection::Instance().Schedule(
        [writer = writer, entity = entity, texts = std::move(texts)] {
            EnsureSaved(writer->Game, entity);
            std::vector<std::shared_ptr<StackRecord>> saved;
            for (const StackRecord& text : texts) {
                std::shared_ptr<StackRecord> row;
                for (const auto& existing : writer->Stacks)
                    if (existing->Uid == text.Uid)
                        row = existing;
                // Kept by the writer's list before its save: should the pass roll back, the save's id is
                // taken back from this row, which must still be alive then.
                if (!row)
                    row = writer->Stacks.emplace_back(std::make_shared<StackRecord>());
                const auto id = row->Id;
                *row = text;
                row->Id = id;
                row->GameId = writer->Game.Id;
                Snapshot::Save(*row);
                saved.push_back(row);
            }
            writer->Stacks = std::move(saved);
        },
        "GameState.Stack", "Save");
}

void DatabaseManager::AddHistoryEntry(Solitaire& game, Actions::Batch& batch) {
    Writer(game);
    const std::shared_ptr<BatchRecord>& record = batch.Entity();
    auto copy = std::make_shared<BatchRecord>(*record);
    for (auto& action : copy->Actions)
        action = std::make_shared<::Solitaire::Persistence::GameState::Action>(*action);
    batches[record.get()] = copy;
    Connection::Instance().Schedule(
        [writer = writer, entity = entity, copy] {
            EnsureSaved(writer->Game, entity);
            copy->GameId = writer->Game.Id;
            Snapshot::Save(*copy);
        },
        "GameState.Batch", "Save");
    entity->Batches.push_back(record);
}

void DatabaseManager::RemoveHistoryEntry(Solitaire& game, Actions::Batch& batch) {
    Writer(game);
    const std::shared_ptr<BatchRecord>& record = batch.Entity();
    std::shared_ptr<BatchRecord> copy = record;
    if (const auto found = batches.find(record.get()); found != batches.end()) {
        copy = found->second;
        batches.erase(found);
    } else {
        // A restored entry: its ids came from the file, so a copy of the record names the same rows.
        copy = std::make_shared<BatchRecord>(*record);
        for (auto& action : copy->Actions)
            action = std::make_shared<::Solitaire::Persistence::GameState::Action>(*action);
    }
    Connection::Instance().Schedule([copy] { Snapshot::Destroy(*copy); }, "GameState.Batch", "Destroy");
    std::erase(entity->Batches, record);
}

} // namespace Solitaire::Games::Solitaire::Persistence
