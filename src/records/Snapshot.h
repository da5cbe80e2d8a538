#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "lib/SqliteMapping.h"
#include "gamedata/GameStateGame.h"

namespace Solitaire::Persistence::GameState {

// Storage of the running-game snapshot in "GameStateGame", "GameStateStack", "GameStateBatch" and
// "GameStateAction". Saves and deletes run on the calling thread's connection; the game's saves come from
// closures on the writer thread.
class Snapshot {
public:
    static void Save(Game& game);
    // A pile or batch needs its game's id and an action its batch's id; without one the save fails.
    static void Save(Stack& stack);
    // The batch row, then each action with the batch's id.
    static void Save(Batch& batch);
    static void Save(Action& action);
    // The batch row, then its action rows.
    static void Destroy(const Batch& batch);
    static void Destroy(const Action& action);

    // The running game with its piles and history, none when no game is stored.
    static std::shared_ptr<Game> GetLastGame();
    static std::vector<std::shared_ptr<Stack>> AllStacks(int32_t gameId);
    // Ordered by Id, each with its actions ordered by Id.
    static std::vector<std::shared_ptr<Batch>> AllBatches(int32_t gameId);
    static std::vector<Action> AllActions();
    // Carries the stored game's score into the settings, then queues the deletion of the whole snapshot.
    static void Cleanup();
    // Queues the deletion of the stored undo history (the snapshot holds one game).
    static void ClearHistory();
    // The stored game's row id on the calling thread's connection, none when no game is stored. From a writer
    // closure it is the row of the game whose saves were queued before it, even when the id has not reached
    // the main thread's record yet.
    static std::optional<int32_t> StoredGameId();

    static const Lib::SqliteMapping<Game>& GameMapping();
    static const Lib::SqliteMapping<Stack>& StackMapping();
    static const Lib::SqliteMapping<Batch>& BatchMapping();
    static const Lib::SqliteMapping<Action>& ActionMapping();
};

} // namespace Solitaire::Persistence::GameState
