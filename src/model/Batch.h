#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/Action.h"
#include "gamedata/GameStateBatch.h"

namespace Solitaire::Games::Solitaire::Actions {

// The commands of one player operation: the unit of undo.
class Batch {
public:
    // Each constructor takes the next batch number of the process.
    Batch();
    explicit Batch(std::shared_ptr<Action> action);
    explicit Batch(std::vector<std::shared_ptr<Action>> actions);
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

    void Do();
    // In reverse order. When a command cannot be undone, the batch is left as it was and the error thrown.
    void Undo();
    // The batch's own record with its commands' records (the same record every time).
    const std::shared_ptr<::Solitaire::Persistence::GameState::Batch>& Entity();

    // Raises the batch counter above the record's number; throws ModelException when its last word is not
    // a number.
    static std::unique_ptr<Batch> Deserialize(std::shared_ptr<::Solitaire::Persistence::GameState::Batch> batch,
                                              Solitaire& game);

    // The next batch number; it wraps like a 32-bit integer.
    static int32_t NextUid;

    // "Batch " and the number.
    std::string Uid;
    std::vector<std::shared_ptr<Action>> Actions;

private:
    std::shared_ptr<::Solitaire::Persistence::GameState::Batch> entity =
        std::make_shared<::Solitaire::Persistence::GameState::Batch>();
};

} // namespace Solitaire::Games::Solitaire::Actions
