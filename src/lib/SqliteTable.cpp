/*
 * Brings one table of an open database in line with its declaration by building SQL text and
 * running it through SqliteDatabase. A statement of the table's own takes precedence; otherwise
 * the column list read from the database decides between creating the whole table and adding the
 * lacking columns one at a time. Existing columns are compared by name alone, so changing a
 * declared type leaves a column already there as it is.
 */
#include "lib/SqliteTable.h"

#include <algorithm>
#include <cctype>

#include "lib/SqliteError.h"

namespace Lib {

namespace {

// SQLite column names ignore ASCII case, so "Id" must count as present when "id" is declared;
// adding it again would fail.
bool SameName(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

bool HasColumn(const std::vector<SqliteColumnInfo>& columns, const std::string& name) {
    return std::any_of(columns.begin(), columns.end(),
                       [&](const SqliteColumnInfo& info) { return SameName(info.Name, name); });
}

std::string ColumnSql(const SqliteTableColumn& column) {
    return QuoteIdentifier(column.Name) + " " + column.Declaration;
}

} // namespace

std::string SqliteTable::CreateTableSql() const {
    std::string sql = "create table if not exists " + QuoteIdentifier(Name) + " (";
    for (size_t i = 0; i < Columns.size(); ++i)
        sql += (i > 0 ? ", " : "") + ColumnSql(Columns[i]);
    return sql + ")";
}

void SqliteTable::CreateOrMigrate(SqliteDatabase& database) const {
    if (!CreateStatement.empty()) {
        database.Execute(CreateStatement);
        return;
    }
    const std::vector<SqliteColumnInfo> existing = database.TableInfo(Name);
    // No columns are reported for a table that does not exist.
    if (existing.empty()) {
        database.Execute(CreateTableSql());
        return;
    }
    for (const SqliteTableColumn& column : Columns) {
        if (HasColumn(existing, column.Name))
            continue;
        try {
            database.Execute("alter table " + QuoteIdentifier(Name) + " add column " + ColumnSql(column));
        } catch (const SqliteError&) {
            // Another connection preparing the same schema may have added it first.
            if (!HasColumn(database.TableInfo(Name), column.Name))
                throw;
        }
    }
}

} // namespace Lib
