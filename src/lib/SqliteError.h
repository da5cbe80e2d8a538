#pragma once

#include <stdexcept>
#include <string>

namespace Lib {

// A failed SQLite call: the primary result code and SQLite's message.
class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, const std::string& message) : std::runtime_error(message), code(code) {}

    int Code() const { return code; }
    // Another connection holds the file; the same work may succeed later.
    bool IsBusy() const;
    // The file exists but is not an SQLite database.
    bool IsNotADatabase() const;
    // The file cannot be read as a database: not one at all, or damaged.
    bool IsDamaged() const;
    // A failure of the file rather than of the statement (busy, full, read-only, I/O, cannot open, damaged):
    // any other work on the file would fail the same way.
    bool IsFileWide() const;

private:
    int code;
};

} // namespace Lib
