#pragma once

#include "lib/SqliteDatabase.h"

namespace Lib {

// Begins at construction and rolls back at destruction unless committed. It begins "immediate": the write
// lock is taken up front, so a file held by another connection fails here, before any work has run.
class SqliteTransaction {
public:
    explicit SqliteTransaction(SqliteDatabase& database);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    void Commit();

private:
    SqliteDatabase& database;
    bool open = true;
};

} // namespace Lib
