#include "lib/SqliteTransaction.h"

namespace Lib {

SqliteTransaction::SqliteTransaction(SqliteDatabase& database, RollbackFailed rollbackFailed)
    : database(database), rollbackFailed(std::move(rollbackFailed)) {
    database.Execute("begin immediate");
}

SqliteTransaction::~SqliteTransaction() {
    // A failed commit may already have ended the transaction; rolling back then would only fail.
    if (!open || !database.InTransaction())
        return;
    try {
        database.Execute("rollback");
    } catch (const SqliteError& error) {
        if (rollbackFailed)
            rollbackFailed(error);
    }
}

void SqliteTransaction::Commit() {
    database.Execute("commit");
    open = false;
}

} // namespace Lib
