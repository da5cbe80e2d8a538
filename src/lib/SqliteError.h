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

private:
    int code;
};

} // namespace Lib
