/*
 * Checks the CSV reader against a table of texts and the rows they should give, one generated test
 * per entry. Malformed quoting is tested separately, through the line number in the error message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/Csv.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

struct CsvCase {
    // Becomes the end of the generated test's name, so it must be unique and hold only letters,
    // digits or underscores.
    const char* Name;
    std::string Text;
    Rows Expected;
};

class CsvReadTest : public testing::TestWithParam<CsvCase> {};

} // namespace

TEST_P(CsvReadTest, ReadsRowsAsSpreadsheetsWriteThem) {
    EXPECT_EQ(Lib::ParseCsv(GetParam().Text), GetParam().Expected);
}

// A final line break ends the last row and adds none, while a blank line in between is a row with
// one empty field. A field of four quotes is an opening quote, a doubled pair and a closing quote,
// so it reads as a single quote character.
INSTANTIATE_TEST_SUITE_P(
    Cases, CsvReadTest,
    testing::Values(CsvCase{"Plain", "a,b,c\nd,e,f\n", {{"a", "b", "c"}, {"d", "e", "f"}}},
                    CsvCase{"LastRowWithoutLineBreak", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
                    CsvCase{"CrLf", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
                    CsvCase{"EmptyFieldsKeepTheirPlaces", ",a,,\n", {{"", "a", "", ""}}},
                    CsvCase{"QuotedCommaAndLineBreaks",
                            "\"a, b\",\"line\nnext\r\nlast\",c\n",
                            {{"a, b", "line\nnext\r\nlast", "c"}}},
                    CsvCase{"DoubledQuotes", "\"say \"\"hi\"\"\",\"\"\"\",\"\"\n", {{"say \"hi\"", "\"", ""}}},
                    CsvCase{"QuoteInsideAnUnquotedFieldIsText", "5\" card,b\n", {{"5\" card", "b"}}},
                    CsvCase{"LoneCarriageReturnIsText", "a\rb,c\n", {{"a\rb", "c"}}},
                    CsvCase{"ByteOrderMarkSkipped", "\xEF\xBB\xBFKey,en\n", {{"Key", "en"}}},
                    CsvCase{"BlankLineIsOneEmptyField", "a\n\nb\n", {{"a"}, {""}, {"b"}}},
                    CsvCase{"Utf8KeptAsBytes", "日本語,한국어\n", {{"日本語", "한국어"}}}, CsvCase{"Empty", "", {}}),
    [](const testing::TestParamInfo<CsvCase>& info) { return info.param.Name; });

TEST(CsvTest, AnOpenQuoteOrTextAfterAClosingQuoteNamesItsLine) {
    const auto errorOf = [](const std::string& text) {
        try {
            Lib::ParseCsv(text);
        } catch (const Lib::CsvError& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(errorOf("a,b\nc,\"never\nclosed"), "quoted field opened on line 2 is never closed");
    EXPECT_EQ(errorOf("a\n\"multi\nline\"x,b\n"), "text after a closing quote on line 3");
}
