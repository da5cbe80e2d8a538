/*
 * Hands the one database to each record's mapping in turn. Column lists live in the mappings, so a
 * new column is added there and a new table needs its own call here. An exception from one step
 * leaves the later ones undone.
 */
#include "records/Schema.h"

#include "records/DailyChallenge.h"
#include "records/GameStats.h"
#include "records/GameStore.h"
#include "records/Info.h"
#include "records/Snapshot.h"

namespace Solitaire::Persistence::SQLite {

void SetupSchema(Lib::SqliteDatabase& database) {
    Entities::Info::Mapping().CreateOrMigrate(database);
    Entities::GameStore::Mapping().CreateOrMigrate(database);
    Entities::GameStats::Mapping().CreateOrMigrate(database);
    GameState::Snapshot::GameMapping().CreateOrMigrate(database);
    GameState::Snapshot::ActionMapping().CreateOrMigrate(database);
    GameState::Snapshot::StackMapping().CreateOrMigrate(database);
    GameState::Snapshot::BatchMapping().CreateOrMigrate(database);
    Entities::DailyChallenge::Mapping().CreateOrMigrate(database);
}

} // namespace Solitaire::Persistence::SQLite
