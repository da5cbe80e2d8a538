#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "lib/SqliteDatabase.h"
#include "lib/SqliteTable.h"

namespace Lib {

// The SQL type a member is stored as: integers and booleans "integer", text "varchar", date-times "datetime".
template <class M>
constexpr const char* SqliteTypeName() {
    if constexpr (IsOptional<M>::value)
        return SqliteTypeName<typename M::value_type>();
    else if constexpr (std::is_integral_v<M>)
        return "integer";
    else if constexpr (std::is_floating_point_v<M>)
        return "float";
    else if constexpr (std::is_same_v<M, std::string>)
        return "varchar";
    else
        return "datetime";
}

// Maps a record type to one table: the columns are the listed members, in order, the first being the
// nullable integer Id (primary key, autoincrement: SQLite never reuses an id, also after deletes).
// Rows are read by column name, so tables migrated from an older column order read the same.
template <class T>
class SqliteMapping {
public:
    using Id = std::optional<int32_t>;

    SqliteMapping(std::string tableName, Id T::*id) : id(id) {
        table.Name = std::move(tableName);
        Column("Id", id, "integer primary key autoincrement not null");
    }

    // A record read from a view or table made by its own statement: no Id, no generated table, no migration.
    SqliteMapping(std::string name, std::string createStatement) {
        table.Name = std::move(name);
        table.CreateStatement = std::move(createStatement);
    }

    template <class M>
    SqliteMapping& Column(std::string name, M T::*member) {
        return Column(std::move(name), member, SqliteTypeName<M>());
    }

    const SqliteTable& Table() const { return table; }
    void CreateOrMigrate(SqliteDatabase& database) const { table.CreateOrMigrate(database); }

    // Insert or replace of every column including Id; a record without an Id gets the new row id.
    // True when an id was written into the record.
    bool Save(SqliteDatabase& database, T& record) const {
        if (!id)
            throw std::logic_error(table.Name + " is read-only");
        SqliteStatement statement = database.PrepareCached(insertSql);
        for (size_t i = 0; i < fields.size(); ++i)
            fields[i].Bind(statement, static_cast<int>(i) + 1, record);
        while (statement.Step()) {
        }
        if (record.*id)
            return false;
        record.*id = static_cast<int32_t>(database.LastInsertRowId());
        return true;
    }

    void Delete(SqliteDatabase& database, const T& record) const { database.Run(deleteSql, record.*id); }
    void DeleteAll(SqliteDatabase& database) const { database.Execute("delete from " + QuoteIdentifier(table.Name)); }

    // Rows of a query with bound arguments; columns the record has not are ignored, missing ones keep defaults.
    template <class... Args>
    std::vector<T> Query(SqliteDatabase& database, std::string_view sql, const Args&... args) const {
        SqliteStatement statement = database.PrepareCached(sql);
        statement.BindAll(args...);
        std::vector<T> rows;
        if (!statement.Step())
            return rows;
        // Looked up after the first step: a cached statement is compiled again there when the table gained
        // columns since.
        const std::vector<int> columns = ColumnsOf(statement);
        do
            rows.push_back(Read(statement, columns));
        while (statement.Step());
        return rows;
    }

    template <class... Args>
    std::optional<T> QueryFirst(SqliteDatabase& database, std::string_view sql, const Args&... args) const {
        SqliteStatement statement = database.PrepareCached(sql);
        statement.BindAll(args...);
        if (!statement.Step())
            return std::nullopt;
        return Read(statement, ColumnsOf(statement));
    }

    // "select * from" the table, quoted, for queries that add their own clauses.
    std::string SelectAll() const { return "select * from " + QuoteIdentifier(table.Name); }

private:
    struct Field {
        std::string Name;
        std::function<void(SqliteStatement&, int, const T&)> Bind;
        std::function<void(const SqliteStatement&, int, T&)> Read;
    };

    SqliteTable table;
    Id T::*id = nullptr;
    std::vector<Field> fields;
    std::string insertSql;
    std::string deleteSql;

    template <class M>
    SqliteMapping& Column(std::string name, M T::*member, std::string declaration) {
        table.Columns.push_back({name, std::move(declaration)});
        fields.push_back({std::move(name),
                          [member](SqliteStatement& statement, int index, const T& record) {
                              statement.Bind(index, record.*member);
                          },
                          [member](const SqliteStatement& statement, int column, T& record) {
                              record.*member = statement.Get<M>(column);
                          }});
        std::string names, values;
        for (size_t i = 0; i < table.Columns.size(); ++i) {
            names += (i > 0 ? ", " : "") + QuoteIdentifier(table.Columns[i].Name);
            values += i > 0 ? ", ?" : "?";
        }
        insertSql =
            "insert or replace into " + QuoteIdentifier(table.Name) + " (" + names + ") values (" + values + ")";
        deleteSql = "delete from " + QuoteIdentifier(table.Name) + " where \"Id\" = ?";
        return *this;
    }

    std::vector<int> ColumnsOf(const SqliteStatement& statement) const {
        std::vector<int> columns;
        columns.reserve(fields.size());
        for (const Field& field : fields)
            columns.push_back(statement.ColumnIndex(field.Name));
        return columns;
    }

    T Read(const SqliteStatement& statement, const std::vector<int>& columns) const {
        T record{};
        for (size_t i = 0; i < fields.size(); ++i)
            if (columns[i] >= 0)
                fields[i].Read(statement, columns[i], record);
        return record;
    }
};

} // namespace Lib
