/*
 * Maps finished games to the Game table and runs the queries on them. Each method uses the shared
 * connection directly, without a fallback value, so callers that must survive a failed read wrap
 * the call in Connection::ReadOr.
 */
#include "records/GameStore.h"

#include "records/Connection.h"

namespace Solitaire::Persistence::Entities {

namespace {

Lib::SqliteDatabase& Database() { return SQLite::Connection::Instance().SQLite(); }

} // namespace

const Lib::SqliteMapping<Game>& GameStore::Mapping() {
    static const Lib::SqliteMapping<Game> mapping = [] {
        Lib::SqliteMapping<Game> m("Game", &Game::Id);
        m.Column("FinishedAt", &Game::FinishedAt)
            .Column("GameId", &Game::GameId)
            .Column("Kind", &Game::Kind)
            .Column("Won", &Game::Won)
            .Column("Duration", &Game::Duration)
            .Column("Moves", &Game::Moves)
            .Column("Undos", &Game::Undos)
            .Column("Score", &Game::Score)
            .Column("WinStreak", &Game::WinStreak)
            .Column("LoseStreak", &Game::LoseStreak)
            .Column("DeckSeed", &Game::DeckSeed)
            .Column("DeckIsWinnable", &Game::DeckIsWinnable)
            .Column("Hints", &Game::Hints);
        return m;
    }();
    return mapping;
}

void GameStore::Save(Game& game) { Mapping().Save(Database(), game); }

std::optional<Game> GameStore::LastByKind(std::string_view kind) {
    return Mapping().QueryFirst(Database(), Mapping().SelectAll() + " where Kind = ? order by Id desc limit 1", kind);
}

// Loads every row and counts the results, so the cost grows with the table; WinCount does the same
// for the won games.
int GameStore::GameCount() { return static_cast<int>(Mapping().Query(Database(), Mapping().SelectAll()).size()); }

// Aggregates without GROUP BY yield exactly one row even when nothing matches, which is why the
// result can be dereferenced. Each column is computed on its own: wins with 80 moves and score
// 500, and 95 moves and score 700, give 80 and 700.
Game GameStore::BestAgainst(const Game& currentGame) {
    // Comparing with a NULL Id (a record not saved yet) matches no row.
    return *Mapping().QueryFirst(Database(),
                                 "SELECT Max(Id) as Id, MIN(Moves) as Moves, MAX(Score) as Score, Min(Duration) as "
                                 "Duration From Game Where (Won = ?) And (Id <> ?) And (Kind = ?)",
                                 true, currentGame.Id, currentGame.Kind);
}

void GameStore::DeleteAll() { Mapping().DeleteAll(Database()); }

std::optional<Game> GameStore::Last() {
    return Mapping().QueryFirst(Database(), Mapping().SelectAll() + " order by Id desc limit 1");
}

int GameStore::WinCount() {
    return static_cast<int>(Mapping().Query(Database(), "select * from Game where Won = ?", true).size());
}

std::optional<Game> GameStore::Find(int32_t id) {
    return Mapping().QueryFirst(Database(), Mapping().SelectAll() + " where Id = ?", id);
}

// Searches by the running game's row id, whereas Find takes the finished record's own key; the two
// numbers are not interchangeable.
std::optional<Game> GameStore::FindByGameId(int32_t gameId) {
    return Mapping().QueryFirst(Database(), "select * from Game where GameId = ?", gameId);
}

} // namespace Solitaire::Persistence::Entities
