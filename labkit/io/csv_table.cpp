#include "io/csv_table.h"

#include <csv.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "language/texts.h"

namespace labkit {
namespace {

// The offset of the first byte that is not valid UTF-8, or npos when all of the text is.
std::size_t FirstNotUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size() || (length == 2 && c < 0xC2)) return i;
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return i;
    }
    const auto c1 = static_cast<unsigned char>(length > 1 ? text[i + 1] : 0);
    if ((length == 3 && c == 0xE0 && c1 < 0xA0) || (length == 3 && c == 0xED && c1 >= 0xA0) ||
        (length == 4 && c == 0xF0 && c1 < 0x90) || (length == 4 && (c > 0xF4 || (c == 0xF4 && c1 >= 0x90)))) {
      return i;
    }
    i += length;
  }
  return std::string_view::npos;
}

char DetectSeparator(std::string_view text) {
  bool quoted = false;
  for (char c : text) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\n' || c == '\r') break;
    if (c == ';') return ';';
    if (c == ',') return ',';
  }
  return ',';
}

// Collects libcsv's callbacks into rows, with the line each row starts on.
struct Collector {
  CsvTable table;
  CsvRow row;
  int linesDone = 0;     // line ends passed so far
  int breaksInRow = 0;   // line breaks inside the quoted cells of the current row
  bool rowOpen = false;
  bool afterCarriageReturn = false;  // the last thing seen ended a line with CR (LF may follow)

  static void Cell(void* data, std::size_t size, void* self) {
    auto& c = *static_cast<Collector*>(self);
    std::string cell(static_cast<const char*>(data), data ? size : 0);
    c.breaksInRow += static_cast<int>(std::count(cell.begin(), cell.end(), '\n'));
    c.row.cells.push_back(std::move(cell));
    c.rowOpen = true;
    c.afterCarriageReturn = false;
  }
  static void RowEnd(int terminator, void* self) {
    auto& c = *static_cast<Collector*>(self);
    if (c.rowOpen) {
      c.linesDone += c.breaksInRow;
      c.row.line = c.linesDone + 1 - c.breaksInRow;
      c.table.rows.push_back(std::move(c.row));
    }
    // CR, LF and CRLF each end one line.
    const bool secondHalfOfCrLf = terminator == '\n' && c.afterCarriageReturn && !c.rowOpen;
    if ((terminator == '\n' || terminator == '\r') && !secondHalfOfCrLf) ++c.linesDone;
    c.afterCarriageReturn = terminator == '\r';
    c.row = {};
    c.breaksInRow = 0;
    c.rowOpen = false;
  }
};

// The line of a byte: CR, LF and CRLF each end one line.
int LineAt(std::string_view text, std::size_t offset) {
  int line = 1;
  for (std::size_t i = 0; i < std::min(offset, text.size()); ++i) {
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) ++line;
  }
  return line;
}

int NoBlanks(unsigned char) { return 0; }

// UTF-16 by its byte-order mark, or by the NUL beside each byte of ASCII text at its start.
bool IsUtf16(std::string_view text) {
  if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) return true;
  const std::size_t pairs = std::min<std::size_t>(text.size() / 2, 64);
  if (pairs == 0) return false;
  std::size_t evenNuls = 0, oddNuls = 0;
  for (std::size_t i = 0; i < pairs; ++i) {
    evenNuls += text[2 * i] == '\0';
    oddNuls += text[2 * i + 1] == '\0';
  }
  return (evenNuls == pairs && oddNuls == 0) || (oddNuls == pairs && evenNuls == 0);
}

bool IsDecimalNumber(std::string_view cell) {
  std::size_t i = 0;
  if (i < cell.size() && (cell[i] == '+' || cell[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < cell.size() && std::isdigit(static_cast<unsigned char>(cell[i]))) ++i, ++digits;
  if (i < cell.size() && (cell[i] == '.' || cell[i] == ',')) {
    ++i;
    while (i < cell.size() && std::isdigit(static_cast<unsigned char>(cell[i]))) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < cell.size() && (cell[i] == 'e' || cell[i] == 'E')) {
    ++i;
    if (i < cell.size() && (cell[i] == '+' || cell[i] == '-')) ++i;
    std::size_t exponent = 0;
    while (i < cell.size() && std::isdigit(static_cast<unsigned char>(cell[i]))) ++i, ++exponent;
    if (exponent == 0) return false;
  }
  return i == cell.size();
}

}  // namespace

CsvTable ReadCsv(std::string_view text) {
  const bool byteOrderMark = text.substr(0, kByteOrderMark.size()) == kByteOrderMark;
  if (byteOrderMark) text.remove_prefix(kByteOrderMark.size());
  if (IsUtf16(text)) throw CsvError(0, Tr("UTF-16 text (save the sheet as CSV in UTF-8)"));
  if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
    throw CsvError(LineAt(text, nul), Tr("not a text file (a NUL byte)"));
  }
  if (const std::size_t bad = FirstNotUtf8(text); bad != std::string_view::npos) {
    throw CsvError(LineAt(text, bad), Tr("not UTF-8 text (save the sheet as CSV in UTF-8)"));
  }
  csv_parser parser;
  if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI | CSV_REPALL_NL) != 0) throw CsvError(0, Tr("out of memory"));
  csv_set_space_func(&parser, NoBlanks);
  Collector collector;
  collector.table.separator = DetectSeparator(text);
  collector.table.byteOrderMark = byteOrderMark;
  csv_set_delim(&parser, static_cast<unsigned char>(collector.table.separator));
  const std::size_t done = csv_parse(&parser, text.data(), text.size(), Collector::Cell, Collector::RowEnd, &collector);
  const bool parsed = done == text.size() && csv_fini(&parser, Collector::Cell, Collector::RowEnd, &collector) == 0;
  const int error = csv_error(&parser);
  csv_free(&parser);
  if (!parsed) {
    if (error == CSV_EPARSE) {
      if (done == text.size()) throw CsvError(collector.linesDone + 1, Tr("a quoted cell is not closed"));
      throw CsvError(LineAt(text, done), Tr("a stray quote"));
    }
    throw CsvError(0, csv_strerror(error));
  }
  if (collector.table.rows.empty()) throw CsvError(0, Tr("the file is empty: no header line"));
  return std::move(collector.table);
}

void AppendCsvCell(std::string& line, std::string_view cell, char separator) {
  const char special[] = {'"', '\r', '\n', separator};
  const bool quote = cell.find_first_of(std::string_view(special, sizeof special)) != std::string_view::npos ||
                     (!cell.empty() && (cell.front() == ' ' || cell.back() == ' '));
  if (!quote) {
    line += cell;
    return;
  }
  line += '"';
  for (char c : cell) {
    if (c == '"') line += '"';
    line += c;
  }
  line += '"';
}

std::string CsvLine(const std::vector<std::string>& cells, char separator) {
  std::string line;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) line += separator;
    AppendCsvCell(line, cells[i], separator);
  }
  line += '\n';
  return line;
}

std::string WithDecimalMark(std::string number, const CsvTable& table) {
  if (table.decimalComma()) std::replace(number.begin(), number.end(), '.', ',');
  return number;
}

std::string SpreadsheetText(std::string_view cell) {
  constexpr std::string_view kFormulaStarts = "=+-@\t\r";
  if (cell.empty() || kFormulaStarts.find(cell.front()) == std::string_view::npos || IsDecimalNumber(cell)) {
    return std::string(cell);
  }
  return "'" + std::string(cell);
}

}  // namespace labkit
