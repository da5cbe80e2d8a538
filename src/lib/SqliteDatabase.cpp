/*
 * Owns one SQLite connection and a cache of compiled statements keyed by their exact SQL text.
 * PrepareCached compiles a text on first use and lends the statement out; the lent SqliteStatement
 * sets the entry's in-use mark when built and clears it when destroyed. Lent statements point into
 * the cache, so they must be gone before the database is destroyed.
 */
#include "lib/SqliteDatabase.h"

#include <sqlite3.h>

#include "lib/SqliteError.h"

namespace Lib {

SqliteDatabase::SqliteDatabase(const std::string& path) {
    const int result = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (result != SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the message and must be closed
        // here, because the destructor does not run when the constructor throws. The message is
        // copied before the close frees it.
        const std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(result);
        sqlite3_close(db);
        throw SqliteError(result & 0xff, message + ": " + path);
    }
    sqlite3_extended_result_codes(db, 0);
}

SqliteDatabase::~SqliteDatabase() {
    // The cached statements go first: a connection closes only once all its statements are finalised.
    statements.clear();
    sqlite3_close_v2(db);
}

void SqliteDatabase::Finalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

void SqliteDatabase::SetBusyTimeout(std::chrono::milliseconds timeout) {
    sqlite3_busy_timeout(db, static_cast<int>(timeout.count()));
}

void SqliteDatabase::Execute(std::string_view sql) {
    // sqlite3_exec needs zero-terminated text, which a string_view does not promise.
    const std::string text(sql);
    char* error = nullptr;
    const int result = sqlite3_exec(db, text.c_str(), nullptr, nullptr, &error);
    if (result != SQLITE_OK) {
        const std::string message = error ? error : sqlite3_errstr(result);
        sqlite3_free(error);
        throw SqliteError(result & 0xff, message);
    }
}

SqliteStatement SqliteDatabase::Prepare(std::string_view sql) { return SqliteStatement(db, sql); }

SqliteStatement SqliteDatabase::PrepareCached(std::string_view sql) {
    if (const auto found = statements.find(sql); found != statements.end()) {
        CachedStatement& cached = found->second;
        // A query of the same text while the first one is still stepping.
        if (cached.InUse)
            return Prepare(sql);
        // A reset keeps the old bindings, so they are cleared separately; a parameter left unbound
        // then reads as NULL.
        sqlite3_reset(cached.Statement.get());
        sqlite3_clear_bindings(cached.Statement.get());
        return SqliteStatement(db, cached.Statement.get(), cached.InUse);
    }
    sqlite3_stmt* prepared = nullptr;
    const int result =
        sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &prepared, nullptr);
    // Owned from here on, so the statement is finalised if adding it to the cache throws.
    std::unique_ptr<sqlite3_stmt, Finalizer> owned(prepared);
    if (result != SQLITE_OK)
        throw SqliteError(result & 0xff, sqlite3_errmsg(db));
    // Stored before it is lent, because the statement keeps a reference to the mark inside the
    // map's own entry.
    CachedStatement& cached = statements.emplace(std::string(sql), CachedStatement{std::move(owned)}).first->second;
    return SqliteStatement(db, cached.Statement.get(), cached.InUse);
}

int64_t SqliteDatabase::LastInsertRowId() const { return sqlite3_last_insert_rowid(db); }

int SqliteDatabase::Changes() const { return sqlite3_changes(db); }

std::vector<SqliteColumnInfo> SqliteDatabase::TableInfo(std::string_view table) {
    SqliteStatement statement = Prepare("PRAGMA table_info(" + QuoteIdentifier(table) + ")");
    const int name = statement.ColumnIndex("name");
    const int type = statement.ColumnIndex("type");
    const int notNull = statement.ColumnIndex("notnull");
    const int primaryKey = statement.ColumnIndex("pk");
    std::vector<SqliteColumnInfo> columns;
    // pk is 0 outside the primary key and otherwise the column's place in it, counted from 1, so
    // each column of a composite key is marked.
    while (statement.Step())
        columns.push_back({statement.GetText(name), statement.GetText(type), statement.GetInt(notNull) != 0,
                           statement.GetInt(primaryKey) != 0});
    return columns;
}

// SQLite leaves autocommit mode at BEGIN and returns to it at COMMIT or ROLLBACK.
bool SqliteDatabase::InTransaction() const { return sqlite3_get_autocommit(db) == 0; }

std::string QuoteIdentifier(std::string_view name) {
    std::string quoted = "\"";
    for (const char c : name) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + "\"";
}

} // namespace Lib
