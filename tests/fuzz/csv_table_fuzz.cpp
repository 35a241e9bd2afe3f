// The CSV reader on arbitrary bytes: it reads or refuses with a line inside the text, never
// crashes; what it reads, written back with its separator, reads back to the same cells.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "io/csv_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  labkit::CsvTable table;
  try {
    table = labkit::ReadCsv(text);
  } catch (const labkit::CsvError& e) {
    const auto lines = 1 + std::count(text.begin(), text.end(), '\n') + std::count(text.begin(), text.end(), '\r');
    if (e.line < 0 || e.line > lines) std::abort();
    return 0;
  }
  if (table.rows.empty()) std::abort();
  int previous = 0;
  for (const labkit::CsvRow& row : table.rows) {
    if (row.line <= previous || row.cells.empty()) std::abort();
    previous = row.line;
  }
  // Writing back keeps the cells, where the written header still shows the separator first (it
  // has two cells, none holding the other separator) and no row is a lone empty cell (which
  // writes as a blank line) and the first cell does not start like a byte-order mark.
  const auto& header = table.rows.front().cells;
  const char other = table.separator == ';' ? ',' : ';';
  if (header.size() < 2 || header.front().find(other) != std::string::npos) return 0;
  if (header.front().rfind("\xEF\xBB\xBF", 0) == 0) return 0;  // would read back as a byte-order mark
  std::string written;
  for (const labkit::CsvRow& row : table.rows) {
    if (row.cells.size() == 1 && row.cells.front().empty()) return 0;
    written += labkit::CsvLine(row.cells, table.separator);
  }
  const labkit::CsvTable again = labkit::ReadCsv(written);
  if (again.separator != table.separator || again.rows.size() != table.rows.size()) std::abort();
  for (std::size_t i = 0; i < table.rows.size(); ++i) {
    if (again.rows[i].cells != table.rows[i].cells) std::abort();
  }
  return 0;
}
