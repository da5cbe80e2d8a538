#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/Manager.h"
#include "gamedata/GameStateGame.h"
#include "records/WriterId.h"

namespace Solitaire::Games::Solitaire::Persistence {

// The persistence manager of the live game: builds and updates the records on the main thread and queues
// their saves for the writer thread. Each closure owns copies of what it writes (the game row's columns, the
// piles' texts, the history entries), so nothing it reads is changed by the main thread meanwhile; ids that
// inserts assign are handed back to the main thread's records once their pass has committed.
class DatabaseManager : public Manager {
public:
    std::shared_ptr<::Solitaire::Persistence::Entities::Game> OnGameWon(Solitaire& game) override;
    std::shared_ptr<::Solitaire::Persistence::Entities::Game> OnGameLost(Solitaire& game) override;
    void SaveGameState(Solitaire& game) override;
    void SaveStacksState(Solitaire& game) override;
    void AddHistoryEntry(Solitaire& game, Actions::Batch& batch) override;
    void RemoveHistoryEntry(Solitaire& game, Actions::Batch& batch) override;

    using GameRecord = ::Solitaire::Persistence::GameState::Game;
    using BatchRecord = ::Solitaire::Persistence::GameState::Batch;
    using StackRecord = ::Solitaire::Persistence::GameState::Stack;
    using WriterId = ::Solitaire::Persistence::SQLite::WriterId;

    // The ids of the rows written for one game, as the writer thread knows them; only its closures use it.
    struct WriterRows {
        WriterId Game;
        std::map<std::string, WriterId, std::less<>> Piles;
        struct History {
            WriterId Batch;
            std::vector<WriterId> Actions;
        };
        std::map<std::string, History, std::less<>> Batches;
    };

private:
    std::shared_ptr<GameRecord> entity;
    std::shared_ptr<WriterRows> writer;

    const std::shared_ptr<WriterRows>& Writer(Solitaire& game);
    std::shared_ptr<::Solitaire::Persistence::Entities::Game> Finished(Solitaire& game, const std::string& kind,
                                                                       bool won);
    void SaveFinished(const std::shared_ptr<::Solitaire::Persistence::Entities::Game>& record);
};

} // namespace Solitaire::Games::Solitaire::Persistence
