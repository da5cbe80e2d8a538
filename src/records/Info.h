#pragma once

#include <cstdint>
#include <optional>

#include "lib/SqliteMapping.h"

namespace Solitaire::Persistence::Entities {

// The database's one flag, table "Info"; the start-up's read of it is the first touch of the database.
struct Info {
    std::optional<int32_t> Id;
    bool databaseInitialized = false;

    // The first row's flag, false when there is none. Never throws: failures are reported as "debug_info".
    static bool DatabaseInitialized();
    // Writes at once on the calling thread, not through the writer thread. Never throws.
    static void SetDatabaseInitialized(bool value);

    static const Lib::SqliteMapping<Info>& Mapping();
};

} // namespace Solitaire::Persistence::Entities
