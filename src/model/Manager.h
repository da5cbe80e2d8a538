#pragma once

#include <memory>

#include "gamedata/Game.h"

namespace Solitaire::Games::Solitaire {
class Solitaire;
namespace Actions {
class Batch;
} // namespace Actions
} // namespace Solitaire::Games::Solitaire

namespace Solitaire::Games::Solitaire::Persistence {

// Where a game saves itself. Operations only read the game and queue work; they return at once.
class Manager {
public:
    class Dummy;

    virtual ~Manager() = default;

    // The finished-game record, or null.
    virtual std::shared_ptr<::Solitaire::Persistence::Entities::Game> OnGameWon(Solitaire& game) = 0;
    virtual std::shared_ptr<::Solitaire::Persistence::Entities::Game> OnGameLost(Solitaire& game) = 0;
    virtual void SaveGameState(Solitaire& game) = 0;
    virtual void SaveStacksState(Solitaire& game) = 0;
    virtual void AddHistoryEntry(Solitaire& game, Actions::Batch& batch) = 0;
    virtual void RemoveHistoryEntry(Solitaire& game, Actions::Batch& batch) = 0;
};

// Stores nothing: every game starts with it, and watch-only copies keep it.
class Manager::Dummy : public Manager {
public:
    std::shared_ptr<::Solitaire::Persistence::Entities::Game> OnGameWon(Solitaire& game) override;
    std::shared_ptr<::Solitaire::Persistence::Entities::Game> OnGameLost(Solitaire& game) override;
    void SaveGameState(Solitaire& game) override;
    void SaveStacksState(Solitaire& game) override;
    void AddHistoryEntry(Solitaire& game, Actions::Batch& batch) override;
    void RemoveHistoryEntry(Solitaire& game, Actions::Batch& batch) override;
};

} // namespace Solitaire::Games::Solitaire::Persistence
