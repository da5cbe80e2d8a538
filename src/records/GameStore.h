#pragma once

#include <optional>
#include <string_view>

#include "lib/SqliteMapping.h"
#include "gamedata/Game.h"

namespace Solitaire::Persistence::Entities {

// Storage of the finished-game records in the table "Game". Reads run on the calling thread.
class GameStore {
public:
    // Insert or replace on the calling thread's connection (the writer thread, from a queued closure).
    static void Save(Game& game);
    // The record of that kind with the highest Id.
    static std::optional<Game> LastByKind(std::string_view kind);
    static int GameCount();
    // The best earlier wins of the same kind; the fields may come from different games. Zeros and no Id
    // when there is none.
    static Game BestAgainst(const Game& currentGame);
    // At once on the calling thread.
    static void DeleteAll();
    static std::optional<Game> Last();
    static int WinCount();
    static std::optional<Game> Find(int32_t id);
    // The record whose snapshot id is gameId (the daily challenge's link).
    static std::optional<Game> FindByGameId(int32_t gameId);

    static const Lib::SqliteMapping<Game>& Mapping();
};

} // namespace Solitaire::Persistence::Entities
