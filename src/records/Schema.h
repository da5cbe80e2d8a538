#pragma once

#include "lib/SqliteDatabase.h"

namespace Solitaire::Persistence::SQLite {

// Creates or migrates the tables and the view of the database file, in their fixed order.
void SetupSchema(Lib::SqliteDatabase& database);

} // namespace Solitaire::Persistence::SQLite
