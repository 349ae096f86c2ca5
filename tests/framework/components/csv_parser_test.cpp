/*
 * Feeds small texts to the CSV parser and compares the whole resulting sheet, so a missing or
 * extra row or cell fails too. A parameter table covers quoting, line ends and empty cells; one
 * plain test covers the delimiter map and the loading functions.
 */
#include <gtest/gtest.h>

#include "framework/components/csv_parser.h"

namespace {

using framework::CSVParser;
using Sheet = CSVParser::Sheet;

// One row of the table. The name becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores.
struct CsvCase {
  const char* name;
  const char* data;
  CSVParser::Delimiter delimiter;
  Sheet expected;
};

class CsvTable : public testing::TestWithParam<CsvCase> {};

TEST_P(CsvTable, Parses) {
  const CsvCase& c = GetParam();
  EXPECT_EQ(CSVParser::Parse(c.data, c.delimiter), c.expected);
}

using D = CSVParser::Delimiter;
// A line break inside quotes comes back as a carriage return plus line feed, even if the text had
// just the line feed. A trailing comma opens one more empty cell, so ",," gives three, whereas a
// trailing line break opens no row.
INSTANTIATE_TEST_SUITE_P(
    Sheets, CsvTable,
    testing::Values(CsvCase{"TwoCells", "a,b", D::Comma, {{"a", "b"}}},
                    CsvCase{"QuotedDelimiter", "a,\"b,c\"", D::Comma, {{"a", "b,c"}}},
                    CsvCase{"DoubledQuote", "\"x\"\"y\"", D::Comma, {{"x\"y"}}},
                    CsvCase{"Empty", "", D::Comma, {}},
                    CsvCase{"TrailingLineBreakAddsNoRow", "a,b\n", D::Comma, {{"a", "b"}}},
                    // Every kind of line end, and no cell keeps a carriage return.
                    CsvCase{"LineEnds", "a,b\r\nc\rd\ne\r\n", D::Comma, {{"a", "b"}, {"c"}, {"d"}, {"e"}}},
                    CsvCase{"QuotedLastCellThenCrLf", "a,\"b\"\r\nc", D::Comma, {{"a", "b"}, {"c"}}},
                    CsvCase{"QuotedLineBreak", "\"1\n2\",x", D::Comma, {{"1\r\n2", "x"}}},
                    CsvCase{"EmptyCells", ",,\n,", D::Comma, {{"", "", ""}, {"", ""}}},
                    CsvCase{"TextBeforeQuoteStays", "ab\"c,d\"", D::Comma, {{"abc,d"}}},
                    CsvCase{"TabKeepsCommas", "a,b\tc", D::Tab, {{"a,b", "c"}}}),
    [](const testing::TestParamInfo<CsvCase>& info) { return std::string(info.param.name); });

TEST(CSVParser, DelimitersAndMissingFile) {
  EXPECT_EQ(CSVParser::Delimiters().at(D::Comma), ',');
  EXPECT_EQ(CSVParser::Delimiters().at(D::Tab), '\t');
  // A file that cannot be found gives an empty sheet, the same result as empty text, so callers
  // cannot tell the two apart.
  EXPECT_TRUE(CSVParser::LoadFromPath("/nonexistent/file.csv", D::Comma).empty());
  EXPECT_EQ(CSVParser::LoadFromString("k;v", D::Comma), (Sheet{{"k;v"}}));
}

}  // namespace
