/*
 * Reads the text in one forward pass with a shared position and line counter. Rows calls Row until
 * the text ends, Row calls Field for each cell, and Field hands over to QuotedField at an opening
 * quote. A field stops in front of its separator, and Row consumes it.
 */
#include "lib/Csv.h"

namespace Lib {
namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// Holds only a view, so the text must outlive the reader; the fields it returns are copies.
class CsvReader {
public:
    explicit CsvReader(std::string_view text) : text(text) {
        if (this->text.starts_with(ByteOrderMark))
            position = ByteOrderMark.size();
    }

    std::vector<std::vector<std::string>> Rows() {
        std::vector<std::vector<std::string>> rows;
        // A final line break adds no extra row, but a blank line gives a row with one empty field.
        while (position < text.size())
            rows.push_back(Row());
        return rows;
    }

private:
    std::vector<std::string> Row() {
        std::vector<std::string> fields;
        while (true) {
            fields.push_back(Field());
            // Tested after a field is added, so "a," at the end of the text still gives two
            // fields, the second empty.
            if (position >= text.size())
                return fields;
            const char separator = text[position++];
            if (separator == '\n')
                break;
            if (separator == '\r' && Peek() == '\n') {
                ++position;
                break;
            }
        }
        ++line;
        return fields;
    }

    // Stops before the comma or line end that follows the field.
    std::string Field() {
        if (Peek() == '"')
            return QuotedField();
        // A quote further inside an unquoted field is ordinary text.
        const size_t start = position;
        while (position < text.size() && !AtSeparator())
            ++position;
        return std::string(text.substr(start, position - start));
    }

    std::string QuotedField() {
        // Kept because line moves on with each break inside the quotes, while the error should
        // name where the field began.
        const int startLine = line;
        ++position;
        std::string field;
        while (true) {
            if (position >= text.size())
                throw CsvError("quoted field opened on line " + std::to_string(startLine) + " is never closed");
            const char c = text[position++];
            if (c != '"') {
                line += c == '\n';
                // Two quotes in a row stand for one: "a""b" in quotes reads as a"b.
                field += c;
            } else if (Peek() == '"') {
                field += '"';
                ++position;
            } else {
                break;
            }
        }
        if (position < text.size() && !AtSeparator())
            throw CsvError("text after a closing quote on line " + std::to_string(line));
        return field;
    }

    // Needs position to be inside the text. A lone carriage return is no separator and stays in
    // the field.
    bool AtSeparator() const {
        const char c = text[position];
        return c == ',' || c == '\n' || (c == '\r' && position + 1 < text.size() && text[position + 1] == '\n');
    }
    char Peek() const { return position < text.size() ? text[position] : '\0'; }

    std::string_view text;
    size_t position = 0;
    int line = 1;
};

} // namespace

std::vector<std::vector<std::string>> ParseCsv(std::string_view text) { return CsvReader(text).Rows(); }

} // namespace Lib
