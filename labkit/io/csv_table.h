// CSV files as spreadsheets write them (RFC 4180), in the comma style or in the style of
// locales with a decimal comma (";" between cells, "," in numbers).
#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace labkit {

struct CsvRow {
  int line = 0;  // the line of the file where the row starts
  std::vector<std::string> cells;
};

struct CsvTable {
  // Taken from the header line: ";" when a ";" comes before any "," outside quotes, else ",".
  char separator = ',';
  bool byteOrderMark = false;  // the text began with one (spreadsheets then expect one back)
  std::vector<CsvRow> rows;  // the header first; blank lines are no rows
  bool decimalComma() const { return separator == ';'; }
};

// A file that cannot be read as CSV at all; `line` is where reading stopped (0: the whole file).
struct CsvError : std::runtime_error {
  CsvError(int at, const std::string& message) : std::runtime_error(message), line(at) {}
  int line;
};

// Reads UTF-8 text with or without a byte-order mark; cells are taken as they stand (no blanks
// trimmed), quoted cells may hold separators, doubled quotes and line breaks; CRLF and LF
// both end a line. Throws CsvError for UTF-16 text, a NUL byte, text that is not UTF-8, a
// stray or unclosed quote, or a file without a header line.
CsvTable ReadCsv(std::string_view text);

// The same reading of a text that comes in pieces: each row is handed out once it has ended,
// and an error is thrown at the piece that shows it (as ReadCsv throws it for the whole text).
class CsvParser {
 public:
  CsvParser();
  ~CsvParser();
  CsvParser(const CsvParser&) = delete;
  CsvParser& operator=(const CsvParser&) = delete;

  // Reads the next piece; `last` marks the end of the text. The rows it ends are appended to
  // `rows`, the header first.
  void Feed(std::string_view piece, bool last, std::vector<CsvRow>& rows);
  // Known once the header line has been read.
  char separator() const;
  bool byteOrderMark() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// One line of cells (CRLF-free: "\n" at its end), each quoted when it holds the separator, a
// quote, a line break or leading/trailing blanks.
std::string CsvLine(const std::vector<std::string>& cells, char separator);
// One such cell appended to a line.
void AppendCsvCell(std::string& line, std::string_view cell, char separator);

// A text cell made safe for a spreadsheet: one that begins with "=", "+", "-", "@", a tab or a
// carriage return gets a leading "'" so that it is shown as text, never run as a formula. A
// cell that is a decimal number ("-0.5", "+3", "-1,5e-3") is data and stays as it is.
std::string SpreadsheetText(std::string_view cell);

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A number written with the file's decimal mark: the point becomes a comma in a ";" file.
std::string WithDecimalMark(std::string number, const CsvTable& table);

}  // namespace labkit
