#pragma once

#include <string>
#include <vector>

#include "lib/SqliteDatabase.h"

namespace Lib {

struct SqliteTableColumn {
    std::string Name;
    // The SQL type ("integer", "varchar", "datetime"), with the key's clauses for the primary key.
    std::string Declaration;
};

// A declared table: created when missing, and given every declared column it lacks when it exists.
// Nothing is ever dropped or renamed.
struct SqliteTable {
    std::string Name;
    std::vector<SqliteTableColumn> Columns;
    // When set, runs instead of the generated table and no columns are migrated (used for views).
    std::string CreateStatement;

    std::string CreateTableSql() const;
    void CreateOrMigrate(SqliteDatabase& database) const;
};

} // namespace Lib
