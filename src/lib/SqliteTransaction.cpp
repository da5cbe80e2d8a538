#include "lib/SqliteTransaction.h"

#include "engine/Log.h"
#include "lib/SqliteError.h"

namespace Lib {

SqliteTransaction::SqliteTransaction(SqliteDatabase& database) : database(database) {
    database.Execute("begin immediate");
}

SqliteTransaction::~SqliteTransaction() {
    // A failed commit may already have ended the transaction; rolling back then would only fail.
    if (!open || !database.InTransaction())
        return;
    try {
        database.Execute("rollback");
    } catch (const SqliteError& error) {
        Engine::Log::Error(std::string("rollback failed: ") + error.what());
    }
}

void SqliteTransaction::Commit() {
    database.Execute("commit");
    open = false;
}

} // namespace Lib
