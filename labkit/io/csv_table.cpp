#include "io/csv_table.h"

#include <csv.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>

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

// The header line's separator; nothing while the text so far leaves it open (no "," or ";"
// outside quotes and no end of the line yet).
std::optional<char> SeparatorOf(std::string_view text) {
  bool quoted = false;
  for (char c : text) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\n' || c == '\r') return ',';
    if (c == ';') return ';';
    if (c == ',') return ',';
  }
  return std::nullopt;
}

// Collects libcsv's callbacks into rows, with the line each row starts on.
struct Collector {
  std::vector<CsvRow>* rows = nullptr;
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
      c.rows->push_back(std::move(c.row));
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

// The line ends before a byte: CR, LF and CRLF each end one line.
int LineEndsBefore(std::string_view text, std::size_t offset) {
  int ends = 0;
  for (std::size_t i = 0; i < std::min(offset, text.size()); ++i) {
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) ++ends;
  }
  return ends;
}

// The length of the text without an unfinished UTF-8 sequence at its end, nor a CR there (an LF
// may follow it in the next piece): what can be read before the next piece comes.
std::size_t WholePart(std::string_view text) {
  std::size_t end = text.size();
  for (std::size_t back = 1; back <= std::min<std::size_t>(3, text.size()); ++back) {
    const auto c = static_cast<unsigned char>(text[text.size() - back]);
    if ((c & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    const std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    if (length > back) end = text.size() - back;
    break;
  }
  if (end > 0 && text[end - 1] == '\r') --end;
  return end;
}

// UTF-16 is told from the first bytes after a byte-order mark.
constexpr std::size_t kStartBytes = 3 + 128;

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

struct CsvParser::State {
  csv_parser parser{};
  Collector collector;
  std::string held;  // the end of the last piece, read with the next
  bool started = false;  // the byte-order mark, UTF-16 and the separator decided
  bool anyRow = false;
  char separator = ',';
  bool byteOrderMark = false;
  int lineEnds = 0;  // in the text read so far
};

CsvParser::CsvParser() : state_(std::make_unique<State>()) {
  if (csv_init(&state_->parser, CSV_STRICT | CSV_STRICT_FINI | CSV_REPALL_NL) != 0) throw CsvError(0, Tr("out of memory"));
  csv_set_space_func(&state_->parser, NoBlanks);
}

CsvParser::~CsvParser() { csv_free(&state_->parser); }

char CsvParser::separator() const { return state_->separator; }
bool CsvParser::byteOrderMark() const { return state_->byteOrderMark; }

void CsvParser::Feed(std::string_view piece, bool last, std::vector<CsvRow>& rows) {
  State& s = *state_;
  std::string joined;
  std::string_view text = piece;
  if (!s.held.empty()) {
    joined = s.held;
    joined += piece;
    text = joined;
  }
  if (!s.started) {
    const std::size_t mark = text.substr(0, kByteOrderMark.size()) == kByteOrderMark ? kByteOrderMark.size() : 0;
    if (!last && (text.size() < kStartBytes || !SeparatorOf(text.substr(mark)))) {
      s.held = std::string(text);
      return;
    }
    s.started = true;
    s.byteOrderMark = mark > 0;
    text.remove_prefix(mark);
    if (IsUtf16(text)) throw CsvError(0, Tr("UTF-16 text (save the sheet as CSV in UTF-8)"));
    s.separator = SeparatorOf(text).value_or(',');
    csv_set_delim(&s.parser, static_cast<unsigned char>(s.separator));
  }
  const std::string_view now = text.substr(0, last ? text.size() : WholePart(text));
  const int linesBefore = s.lineEnds;
  auto lineAt = [&](std::size_t offset) { return linesBefore + LineEndsBefore(now, offset) + 1; };
  if (const std::size_t nul = now.find('\0'); nul != std::string_view::npos) {
    throw CsvError(lineAt(nul), Tr("not a text file (a NUL byte)"));
  }
  if (const std::size_t bad = FirstNotUtf8(now); bad != std::string_view::npos) {
    throw CsvError(lineAt(bad), Tr("not UTF-8 text (save the sheet as CSV in UTF-8)"));
  }
  s.collector.rows = &rows;
  const std::size_t before = rows.size();
  const std::size_t done = csv_parse(&s.parser, now.data(), now.size(), Collector::Cell, Collector::RowEnd, &s.collector);
  const bool parsed =
      done == now.size() && (!last || csv_fini(&s.parser, Collector::Cell, Collector::RowEnd, &s.collector) == 0);
  s.anyRow = s.anyRow || rows.size() > before;
  if (!parsed) {
    const int error = csv_error(&s.parser);
    if (error == CSV_EPARSE) {
      if (done == now.size()) throw CsvError(s.collector.linesDone + 1, Tr("a quoted cell is not closed"));
      throw CsvError(lineAt(done), Tr("a stray quote"));
    }
    throw CsvError(0, csv_strerror(error));
  }
  s.lineEnds += LineEndsBefore(now, now.size());
  s.held = std::string(text.substr(now.size()));
  if (last && !s.anyRow) throw CsvError(0, Tr("the file is empty: no header line"));
}

CsvTable ReadCsv(std::string_view text) {
  CsvParser parser;
  CsvTable table;
  parser.Feed(text, true, table.rows);
  table.separator = parser.separator();
  table.byteOrderMark = parser.byteOrderMark();
  return table;
}

void AppendCsvCell(std::string& line, std::string_view cell, char separator) {
  const bool special = std::any_of(cell.begin(), cell.end(),
                                   [separator](char c) { return c == '"' || c == '\r' || c == '\n' || c == separator; });
  const bool quote = special || (!cell.empty() && (cell.front() == ' ' || cell.back() == ' '));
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
