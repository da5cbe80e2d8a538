#pragma once

#include <functional>

#include "lib/SqliteDatabase.h"
#include "lib/SqliteError.h"

namespace Lib {

// Begins at construction and rolls back at destruction unless committed. It begins "immediate": the write
// lock is taken up front, so a file held by another connection fails here, before any work has run.
class SqliteTransaction {
public:
    // Told why the rollback at destruction failed, as the destructor cannot throw; none ignores it.
    using RollbackFailed = std::function<void(const SqliteError& error)>;

    explicit SqliteTransaction(SqliteDatabase& database, RollbackFailed rollbackFailed = {});
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    void Commit();

private:
    SqliteDatabase& database;
    RollbackFailed rollbackFailed;
    bool open = true;
};

} // namespace Lib
