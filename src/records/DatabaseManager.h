#pragma once

#include <map>
#include <memory>
#include <vector>

#include "model/Manager.h"
#include "gamedata/GameStateGame.h"

namespace Solitaire::Games::Solitaire::Persistence {

// The persistence manager of the live game: builds and updates the records on the main thread and queues
// their saves for the writer thread. The writer works on copies of its own (the game row, the piles' texts,
// the history entries), so nothing it reads is changed by the main thread meanwhile; ids it assigns are
// handed back to the main thread's records through the main-thread queue.
class DatabaseManager : public Manager {
public:
    std::shared_ptr<::Solitaire::Persistence::Entities::Game> OnGameWon(Solitaire& game) override;
    std::shared_ptr<::Solitaire::Persistence::Entities::Game> OnGameLost(Solitaire& game) override;
    void SaveGameState(Solitaire& game) override;
    void SaveStacksState(Solitaire& game) override;
    void AddHistoryEntry(Solitaire& game, Actions::Batch& batch) override;
    void RemoveHistoryEntry(Solitaire& game, Actions::Batch& batch) override;

private:
    using GameRecord = ::Solitaire::Persistence::GameState::Game;
    using BatchRecord = ::Solitaire::Persistence::GameState::Batch;
    using StackRecord = ::Solitaire::Persistence::GameState::Stack;

    // Owned by the writer thread once made; the main thread only keeps the pointers.
    struct WriterRecords {
        GameRecord Game;
        std::vector<std::shared_ptr<StackRecord>> Stacks;
    };
    std::shared_ptr<GameRecord> entity;
    std::shared_ptr<WriterRecords> writer;
    // The writer's copy of each history entry, by the main thread's record.
    std::map<const BatchRecord*, std::shared_ptr<BatchRecord>> batches;

    WriterRecords& Writer(Solitaire& game);
    std::shared_ptr<::Solitaire::Persistence::Entities::Game> Finished(Solitaire& game, const std::string& kind,
                                                                       bool won);
};

} // namespace Solitaire::Games::Solitaire::Persistence
