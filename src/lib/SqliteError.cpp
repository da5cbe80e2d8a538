/*
 * Sorts result codes into overlapping groups by exact comparison with primary codes, so an
 * extended code must be cut to its low byte before it is stored.
 */
#include "lib/SqliteError.h"

#include <sqlite3.h>

namespace Lib {

bool SqliteError::IsBusy() const { return code == SQLITE_BUSY || code == SQLITE_LOCKED; }

bool SqliteError::IsNotADatabase() const { return code == SQLITE_NOTADB; }

bool SqliteError::IsDamaged() const { return code == SQLITE_NOTADB || code == SQLITE_CORRUPT; }

bool SqliteError::IsFileWide() const {
    switch (code) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_READONLY:
    case SQLITE_IOERR:
    case SQLITE_CORRUPT:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
    case SQLITE_PROTOCOL:
    case SQLITE_PERM:
    case SQLITE_NOTADB: return true;
    // SQLITE_CONSTRAINT, for one, lands here: another statement may still succeed.
    default: return false;
    }
}

} // namespace Lib
