#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "lib/LocalDateTime.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Lib {

using SqliteTime = std::chrono::system_clock::time_point;

// A prepared statement; finalised when destroyed, or handed back to its connection's cache when it was lent
// from there. Values are always bound, never spliced into the SQL. A statement must not outlive its connection.
// Date-times are stored as the text "yyyy-MM-dd HH:mm:ss" of their own date and clock time: a UTC time point
// as its UTC fields, a local date-time as its fields.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&&) = delete;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Parameters count from 1.
    void BindNull(int index);
    void Bind(int index, int64_t value);
    void Bind(int index, int32_t value) { Bind(index, static_cast<int64_t>(value)); }
    void Bind(int index, bool value) { Bind(index, static_cast<int64_t>(value ? 1 : 0)); }
    void Bind(int index, double value);
    void Bind(int index, std::string_view text);
    void Bind(int index, const std::string& text) { Bind(index, std::string_view(text)); }
    void Bind(int index, const char* text) { Bind(index, std::string_view(text)); }
    void Bind(int index, SqliteTime time);
    void Bind(int index, const LocalDateTime& time);
    void Bind(int index, std::nullptr_t) { BindNull(index); }
    template <class T>
    void Bind(int index, const std::optional<T>& value) {
        if (value)
            Bind(index, *value);
        else
            BindNull(index);
    }
    template <class... Args>
    void BindAll(const Args&... args) {
        int index = 0;
        (Bind(++index, args), ...);
    }

    // True when a row is ready, false when the statement is done.
    bool Step();
    void Reset();

    int ColumnCount() const;
    std::string ColumnName(int column) const;
    // Index of the column of that name (ASCII case ignored), -1 when absent.
    int ColumnIndex(std::string_view name) const;

    // Columns count from 0. NULL reads as 0, false, empty text or the epoch; as nullopt through optionals.
    bool IsNull(int column) const;
    int64_t GetInt64(int column) const;
    int32_t GetInt(int column) const { return static_cast<int32_t>(GetInt64(column)); }
    double GetDouble(int column) const;
    std::string GetText(int column) const;
    SqliteTime GetTime(int column) const;
    LocalDateTime GetLocalDateTime(int column) const;
    template <class T>
    T Get(int column) const;

private:
    friend class SqliteDatabase;

    sqlite3_stmt* statement = nullptr;
    sqlite3* db = nullptr;
    // The cache's in-use mark of a lent statement; null for a statement of its own.
    bool* lentFrom = nullptr;

    // Lends a cached statement, marking it in use until this one is destroyed.
    SqliteStatement(sqlite3* db, sqlite3_stmt* cached, bool& inUse);
    void Check(int result) const;
};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
T SqliteStatement::Get(int column) const {
    if constexpr (IsOptional<T>::value) {
        if (IsNull(column))
            return std::nullopt;
        return Get<typename T::value_type>(column);
    } else if constexpr (std::is_same_v<T, bool>) {
        return GetInt64(column) != 0;
    } else if constexpr (std::is_integral_v<T>) {
        return static_cast<T>(GetInt64(column));
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(GetDouble(column));
    } else if constexpr (std::is_same_v<T, std::string>) {
        return GetText(column);
    } else if constexpr (std::is_same_v<T, SqliteTime>) {
        return GetTime(column);
    } else {
        static_assert(std::is_same_v<T, LocalDateTime>, "no column reader for this type");
        return GetLocalDateTime(column);
    }
}

} // namespace Lib
