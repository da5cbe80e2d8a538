#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lib/SqliteStatement.h"

struct sqlite3;

namespace Lib {

// One row of "PRAGMA table_info".
struct SqliteColumnInfo {
    std::string Name;
    std::string Type;
    bool NotNull = false;
    bool PrimaryKey = false;
};

// An open SQLite connection; closed when destroyed. Every failure throws SqliteError.
class SqliteDatabase {
public:
    // Opens for reading and writing, creating the file when it is missing.
    explicit SqliteDatabase(const std::string& path);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    void SetBusyTimeout(std::chrono::milliseconds timeout);
    // Runs statements without results or parameters (schema, transactions).
    void Execute(std::string_view sql);
    SqliteStatement Prepare(std::string_view sql);
    // Prepares, binds the arguments to ?1, ?2, ... and runs a statement without results.
    template <class... Args>
    void Run(std::string_view sql, const Args&... args) {
        SqliteStatement statement = Prepare(sql);
        statement.BindAll(args...);
        while (statement.Step()) {
        }
    }

    int64_t LastInsertRowId() const;
    int Changes() const;
    // Columns of a table in their order; empty when the table does not exist.
    std::vector<SqliteColumnInfo> TableInfo(std::string_view table);
    bool InTransaction() const;

    sqlite3* Handle() const { return db; }

private:
    sqlite3* db = nullptr;
};

// "name" with embedded quotes doubled, for identifiers that SQL cannot take as bound values.
std::string QuoteIdentifier(std::string_view name);

} // namespace Lib
