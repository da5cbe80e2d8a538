/*
 * Wraps one SQLite statement through binding, stepping and reading columns. The statement is
 * either compiled and finalised here or lent by a cache, and a null lentFrom marks the first kind.
 * Parameters count from 1 and columns from 0, and column values are valid only after Step returns
 * true, until the next Step or Reset. Date-times are read back from text by ParseDate.
 */
#include "lib/SqliteStatement.h"

#include <sqlite3.h>

#include <cstdio>

#include "lib/SqliteError.h"
#include "lib/TextForms.h"

namespace Lib {

namespace {

// The time of day is not carried into the date: 86400 seconds give hour 24 on the same day.
// Milliseconds stay 0.
LocalDateTime Fields(std::chrono::sys_days day, std::chrono::seconds timeOfDay) {
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss clock{timeOfDay};
    LocalDateTime fields;
    fields.Year = static_cast<int>(date.year());
    fields.Month = static_cast<int>(static_cast<unsigned>(date.month()));
    fields.Day = static_cast<int>(static_cast<unsigned>(date.day()));
    fields.Hour = static_cast<int>(clock.hours().count());
    fields.Minute = static_cast<int>(clock.minutes().count());
    fields.Second = static_cast<int>(clock.seconds().count());
    fields.DayOfWeek = static_cast<int>(std::chrono::weekday{day}.c_encoding());
    return fields;
}

LocalDateTime UtcFields(SqliteTime time) {
    // Rounds down rather than towards zero, so times before 1970 split correctly: one second
    // before the epoch is day -1 at 23:59:59.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(time);
    const auto day = std::chrono::floor<std::chrono::days>(seconds);
    return Fields(day, seconds - day);
}

// A day past the end of its month rolls over: 30 February 2023 becomes 2 March.
std::chrono::sys_days DayOf(int year, int month, int day) {
    return std::chrono::sys_days{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                                 std::chrono::day{static_cast<unsigned>(day)}};
}

// Reads "yyyy-MM-dd HH:mm:ss" (a "T" separator and trailing fractions are accepted too).
LocalDateTime ParseDate(const std::string& text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char separator = ' ';
    // Any single character passes as the separator, and scanning stops after the seconds.
    // "2024-05-06" reads three fields and keeps the zeros as midnight; "2024-05-06 07" reads five
    // and is refused.
    const int read =
        std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d", &year, &month, &day, &separator, &hour, &minute, &second);
    const bool dateOnly = read == 3;
    // Second 60 is let through for leap seconds; 23:59:60 comes out as hour 24.
    if ((read != 7 && !dateOnly) || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 ||
        second > 60)
        throw SqliteError(SQLITE_MISMATCH, "not a date-time: " + text);
    return Fields(DayOf(year, month, day),
                  std::chrono::hours{hour} + std::chrono::minutes{minute} + std::chrono::seconds{second});
}

} // namespace

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db(db) {
    // Only the first statement in the text is compiled. On failure SQLite leaves the pointer null,
    // so nothing leaks when Check throws.
    Check(sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement, nullptr));
}

// The mark must outlive this object, whose destructor writes to it.
SqliteStatement::SqliteStatement(sqlite3* db, sqlite3_stmt* cached, bool& inUse)
    : statement(cached), db(db), lentFrom(&inUse) {
    inUse = true;
}

SqliteStatement::~SqliteStatement() {
    if (!lentFrom) {
        sqlite3_finalize(statement);
        return;
    }
    // Reset at once: a query stopped after its first row would otherwise keep its read lock on the file.
    sqlite3_reset(statement);
    *lentFrom = false;
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : statement(other.statement), db(other.db), lentFrom(other.lentFrom) {
    // Both are cleared so that the moved-from object's destructor only finalises null, which does
    // nothing, and does not release the mark while the new owner still uses the statement.
    other.statement = nullptr;
    other.lentFrom = nullptr;
}

void SqliteStatement::Check(int result) const {
    if (result != SQLITE_OK)
        throw SqliteError(result & 0xff, sqlite3_errmsg(db));
}

void SqliteStatement::BindNull(int index) { Check(sqlite3_bind_null(statement, index)); }

void SqliteStatement::Bind(int index, int64_t value) { Check(sqlite3_bind_int64(statement, index, value)); }

void SqliteStatement::Bind(int index, double value) { Check(sqlite3_bind_double(statement, index, value)); }

void SqliteStatement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text at once, so temporaries such as a formatted date
    // may vanish after the call.
    Check(sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
}

void SqliteStatement::Bind(int index, SqliteTime time) { Bind(index, FormatDatabaseDate(UtcFields(time))); }

void SqliteStatement::Bind(int index, const LocalDateTime& time) { Bind(index, FormatDatabaseDate(time)); }

bool SqliteStatement::Step() {
    const int result = sqlite3_step(statement);
    if (result == SQLITE_ROW)
        return true;
    if (result == SQLITE_DONE)
        return false;
    throw SqliteError(result & 0xff, sqlite3_errmsg(db));
}

void SqliteStatement::Reset() {
    // The result is ignored because it repeats the failure of the last step, which Step has
    // already thrown.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

int SqliteStatement::ColumnCount() const { return sqlite3_column_count(statement); }

std::string SqliteStatement::ColumnName(int column) const {
    const char* name = sqlite3_column_name(statement, column);
    return name ? name : "";
}

int SqliteStatement::ColumnIndex(std::string_view name) const {
    const int count = ColumnCount();
    for (int column = 0; column < count; ++column) {
        const char* candidate = sqlite3_column_name(statement, column);
        // Compares without regard to ASCII case over the length of name; the terminator check then
        // keeps "Id" from matching "IdOld". A shorter candidate already differs at its terminator,
        // so the index stays within it.
        if (candidate && sqlite3_strnicmp(candidate, name.data(), static_cast<int>(name.size())) == 0 &&
            candidate[name.size()] == '\0')
            return column;
    }
    return -1;
}

// Ask before reading the value: SQLite leaves the type undefined once a getter has converted it.
bool SqliteStatement::IsNull(int column) const { return sqlite3_column_type(statement, column) == SQLITE_NULL; }

int64_t SqliteStatement::GetInt64(int column) const { return sqlite3_column_int64(statement, column); }

double SqliteStatement::GetDouble(int column) const { return sqlite3_column_double(statement, column); }

std::string SqliteStatement::GetText(int column) const {
    // Text before byte count: this call may convert the value to UTF-8, and the count must be that
    // of the converted text.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (!text)
        return {};
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

SqliteTime SqliteStatement::GetTime(int column) const {
    // NULL reads as the epoch, so callers that must tell the two apart check IsNull first.
    if (IsNull(column))
        return {};
    const LocalDateTime fields = ParseDate(GetText(column));
    // Adding the hours to the day carries hour 24 into the next midnight.
    return std::chrono::sys_days{DayOf(fields.Year, fields.Month, fields.Day)} + std::chrono::hours{fields.Hour} +
           std::chrono::minutes{fields.Minute} + std::chrono::seconds{fields.Second};
}

LocalDateTime SqliteStatement::GetLocalDateTime(int column) const {
    // NULL gives the default fields, Thursday 1 January 1970 at midnight.
    if (IsNull(column))
        return {};
    return ParseDate(GetText(column));
}

} // namespace Lib
