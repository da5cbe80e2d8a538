#include "records/Schema.h"

#include "lib/SqliteTable.h"
#include "records/GameStats.h"
#include "records/GameStore.h"
#include "records/Info.h"
#include "records/Snapshot.h"

namespace Solitaire::Persistence::SQLite {

namespace {

// The daily-challenge records' table; their own code maps the rows.
const Lib::SqliteTable& DailyChallengeTable() {
    static const Lib::SqliteTable table{"DailyChallenge",
                                        {{"Id", "integer primary key autoincrement not null"},
                                         {"ChallengeDate", "datetime"},
                                         {"Deck", "varchar"},
                                         {"Deck3", "varchar"},
                                         {"GameId", "integer"}},
                                        {}};
    return table;
}

} // namespace

void SetupSchema(Lib::SqliteDatabase& database) {
    Entities::Info::Mapping().CreateOrMigrate(database);
    Entities::GameStore::Mapping().CreateOrMigrate(database);
    Entities::GameStats::Mapping().CreateOrMigrate(database);
    GameState::Snapshot::GameMapping().CreateOrMigrate(database);
    GameState::Snapshot::ActionMapping().CreateOrMigrate(database);
    GameState::Snapshot::StackMapping().CreateOrMigrate(database);
    GameState::Snapshot::BatchMapping().CreateOrMigrate(database);
    DailyChallengeTable().CreateOrMigrate(database);
}

} // namespace Solitaire::Persistence::SQLite
