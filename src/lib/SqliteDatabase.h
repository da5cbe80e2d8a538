#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "lib/SqliteStatement.h"

struct sqlite3;
struct sqlite3_stmt;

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
    // The statement of this connection prepared once for that text, reset and with no bindings; compiling
    // the SQL again on every save costs more than the save. A text whose statement is in use still gets a
    // statement of its own.
    SqliteStatement PrepareCached(std::string_view sql);
    // Prepares (cached), binds the arguments to ?1, ?2, ... and runs a statement without results.
    template <class... Args>
    void Run(std::string_view sql, const Args&... args) {
        SqliteStatement statement = PrepareCached(sql);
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
    struct Finalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    struct CachedStatement {
        std::unique_ptr<sqlite3_stmt, Finalizer> Statement;
        bool InUse = false;
    };
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    sqlite3* db = nullptr;
    // Node-based, so the in-use marks that lent statements point at stay where they are.
    std::unordered_map<std::string, CachedStatement, TextHash, std::equal_to<>> statements;
};

// "name" with embedded quotes doubled, for identifiers that SQL cannot take as bound values.
std::string QuoteIdentifier(std::string_view name);

} // namespace Lib
