// Reading CSV as spreadsheets write it: separators, quoting, line ends, byte-order mark,
// line numbers, and files that are not CSV.
#include <gtest/gtest.h>

#include "io/csv_table.h"

namespace labkit {
namespace {

using Rows = std::vector<std::vector<std::string>>;

Rows CellsOf(const CsvTable& table) {
  Rows rows;
  for (const CsvRow& row : table.rows) rows.push_back(row.cells);
  return rows;
}

// The text read as a large file is read: in pieces of `size` bytes (the last one marked).
CsvTable ReadInPieces(std::string_view text, std::size_t size) {
  CsvParser parser;
  CsvTable table;
  for (std::size_t at = 0;; at += size) {
    const bool last = at + size >= text.size();
    parser.Feed(text.substr(std::min(at, text.size()), size), last, table.rows);
    if (last) break;
  }
  table.separator = parser.separator();
  table.byteOrderMark = parser.byteOrderMark();
  return table;
}

// Piece sizes that split line ends, UTF-8 sequences, quotes and the byte-order mark.
constexpr std::size_t kPieceSizes[] = {1, 2, 3, 5, 64};

struct ReadCase {
  std::string name, text;
  char separator;
  Rows rows;
  std::vector<int> lines;
};

class CsvRead : public testing::TestWithParam<ReadCase> {};

TEST_P(CsvRead, GivesCellsSeparatorAndLines) {
  const ReadCase& c = GetParam();
  const CsvTable table = ReadCsv(c.text);
  EXPECT_EQ(table.separator, c.separator);
  EXPECT_EQ(CellsOf(table), c.rows);
  std::vector<int> lines;
  for (const CsvRow& row : table.rows) lines.push_back(row.line);
  EXPECT_EQ(lines, c.lines);
  for (const std::size_t size : kPieceSizes) {
    const CsvTable pieces = ReadInPieces(c.text, size);
    EXPECT_EQ(pieces.separator, c.separator) << "pieces of " << size;
    EXPECT_EQ(pieces.byteOrderMark, table.byteOrderMark) << "pieces of " << size;
    EXPECT_EQ(CellsOf(pieces), c.rows) << "pieces of " << size;
    std::vector<int> pieceLines;
    for (const CsvRow& row : pieces.rows) pieceLines.push_back(row.line);
    EXPECT_EQ(pieceLines, c.lines) << "pieces of " << size;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvRead,
    testing::Values(
        ReadCase{"comma", "a,b\n1,2\n", ',', {{"a", "b"}, {"1", "2"}}, {1, 2}},
        ReadCase{"semicolon_with_decimal_commas", "a;b\n1,5;-2,25\n", ';', {{"a", "b"}, {"1,5", "-2,25"}}, {1, 2}},
        ReadCase{"first_separator_decides", "\"x;y\",b;c\n1,2;3\n", ',', {{"x;y", "b;c"}, {"1", "2;3"}}, {1, 2}},
        ReadCase{"quoted_separator_quote_and_line_break", "n,v\n\"Ivanov, \"\"Ivan\"\"\nIvanovich\",2\nP,3\n", ',',
                 {{"n", "v"}, {"Ivanov, \"Ivan\"\nIvanovich", "2"}, {"P", "3"}}, {1, 2, 4}},
        ReadCase{"crlf_and_no_final_line_end", "a,b\r\n1,2\r\n3,4", ',', {{"a", "b"}, {"1", "2"}, {"3", "4"}}, {1, 2, 3}},
        ReadCase{"carriage_returns_alone", "a\r1\r\r2\r", ',', {{"a"}, {"1"}, {"2"}}, {1, 2, 4}},
        ReadCase{"byte_order_mark", "\xEF\xBB\xBF" "a;b\n1;2\n", ';', {{"a", "b"}, {"1", "2"}}, {1, 2}},
        ReadCase{"blank_lines_are_no_rows", "a\n\n1\n\r\n2\n", ',', {{"a"}, {"1"}, {"2"}}, {1, 3, 5}},
        ReadCase{"blanks_kept_and_empty_cells", "a,b,c\n 1 ,,\n", ',', {{"a", "b", "c"}, {" 1 ", "", ""}}, {1, 2}},
        ReadCase{"utf8_names", "имя,v\nИванова,1\n", ',', {{"имя", "v"}, {"Иванова", "1"}}, {1, 2}}),
    [](const auto& c) { return c.param.name; });

struct ErrorCase {
  std::string name, text;
  int line;
  std::string message;
};

class CsvRefused : public testing::TestWithParam<ErrorCase> {};

TEST_P(CsvRefused, NamesTheLineAndWhy) {
  const ErrorCase& c = GetParam();
  try {
    ReadCsv(c.text);
    FAIL() << "read without error";
  } catch (const CsvError& e) {
    EXPECT_EQ(e.line, c.line);
    EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
  }
  for (const std::size_t size : kPieceSizes) {
    try {
      ReadInPieces(c.text, size);
      ADD_FAILURE() << "read in pieces of " << size << " without error";
    } catch (const CsvError& e) {
      EXPECT_EQ(e.line, c.line) << "pieces of " << size;
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvRefused,
    testing::Values(ErrorCase{"empty", "", 0, "empty"}, ErrorCase{"only_blank_lines", "\n\r\n\n", 0, "empty"},
                    ErrorCase{"only_a_byte_order_mark", "\xEF\xBB\xBF", 0, "empty"},
                    ErrorCase{"nul_byte", std::string("a,b\n1,\0" "2\n", 7), 2, "NUL"},
                    ErrorCase{"windows_1251", "a,b\n\xC8\xE2\xE0\xED\xEE\xE2,2\n", 2, "UTF-8"},
                    ErrorCase{"truncated_utf8", "a,b\n1,\xD0", 2, "UTF-8"},
                    ErrorCase{"stray_quote", "a,b\n1,2\nx\"y\",3\n", 3, "stray quote"},
                    ErrorCase{"unclosed_quote", "a,b\n1,\"2\n3,4\n", 2, "not closed"},
                    ErrorCase{"utf16", std::string("a\0,\0b\0\n\0" "1\0,\0" "2\0\n\0", 16), 0, "UTF-16"},
                    ErrorCase{"bad_byte_after_crlf_lines", "a,b\r\n1,2\r\n\r\n3,\xFF\r\n", 4, "UTF-8"}),
    [](const auto& c) { return c.param.name; });

TEST(CsvLine, QuotesWhatNeedsItAndReadsBack) {
  const std::vector<std::string> cells{"plain", "a;b", "say \"hi\"", "two\nlines", " padded", "1,5", ""};
  for (char separator : {',', ';'}) {
    const std::string line = CsvLine({"h1", "h2", "h3", "h4", "h5", "h6", "h7"}, separator) + CsvLine(cells, separator);
    const CsvTable table = ReadCsv(line);
    EXPECT_EQ(table.separator, separator);
    EXPECT_EQ(table.rows.at(1).cells, cells);
  }
  EXPECT_EQ(CsvLine({"a;b", "1,5"}, ','), "a;b,\"1,5\"\n");
}

}  // namespace
}  // namespace labkit
