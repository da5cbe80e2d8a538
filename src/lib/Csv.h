#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Lib {

struct CsvError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Comma-separated rows as spreadsheets write them: a field in double quotes may hold commas, line breaks and
// doubled quotes; rows end at LF or CRLF; a leading UTF-8 byte-order mark is skipped, and the last row needs no
// line break. A quote left open, or text after a closing quote, throws CsvError naming the line.
std::vector<std::vector<std::string>> ParseCsv(std::string_view text);

} // namespace Lib
