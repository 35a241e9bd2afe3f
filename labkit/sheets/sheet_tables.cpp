#include "sheets/sheet_tables.h"

#include <string_view>

#include "cp866.h"
#include "sheets/sheet_runs.h"

namespace labkit {
namespace {

std::u32string Decode(std::string_view utf8) {
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    const int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
    char32_t code = length == 1 ? byte : byte & (0x7F >> length);
    for (int k = 1; k < length && i + static_cast<std::size_t>(k) < utf8.size(); ++k) {
      code = (code << 6) | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
    }
    out += code;
    i += static_cast<std::size_t>(length);
  }
  return out;
}

std::string Encode(std::u32string_view text) {
  std::string out;
  for (const char32_t code : text) frame::AppendUtf8(out, code);
  return out;
}

char32_t At(const std::u32string& row, std::size_t column) { return column < row.size() ? row[column] : U' '; }

std::u32string Trim(std::u32string_view text) {
  const std::size_t first = text.find_first_not_of(U' ');
  if (first == std::u32string_view::npos) return {};
  return std::u32string(text.substr(first, text.find_last_not_of(U' ') - first + 1));
}

// The row under a head's column names turned into an empty row or into the bottom line.
std::string Redrawn(std::u32string row, char32_t left, char32_t cross, char32_t right, char32_t fill) {
  for (char32_t& c : row) {
    if (c == U'├') c = left;
    if (c == U'┼') c = cross;
    if (c == U'┤') c = right;
    if (c == U'─') c = fill;
  }
  return Encode(row);
}

}  // namespace

std::vector<TableHead> OpenTableHeads(const std::vector<ScreenPage>& screens) {
  std::vector<TableHead> heads;
  for (const ScreenPage& screen : screens) {
    std::vector<std::u32string> rows;
    for (const std::string& row : screen) rows.push_back(Decode(row));
    for (std::size_t r = 0; r < rows.size(); ++r) {
      for (std::size_t left = rows[r].find(U'┌'); left != std::u32string::npos; left = rows[r].find(U'┌', left + 1)) {
        const std::size_t right = rows[r].find(U'┐', left);
        if (right == std::u32string::npos) break;
        std::size_t under = r + 1;
        while (under < rows.size() && At(rows[under], left) == U'│') ++under;
        if (under == r + 1 || under >= rows.size() || At(rows[under], left) != U'├') continue;
        // A head with rows below it is a table of data, not one to fill in.
        if (under + 1 < rows.size() && At(rows[under + 1], left) == U'│') continue;
        TableHead head;
        head.column = static_cast<int>(left);
        for (std::size_t k = r; k <= under; ++k) {
          std::u32string cut = rows[k].substr(0, right + 1);
          for (std::size_t c = 0; c < left && c < cut.size(); ++c) cut[c] = U' ';
          head.rows.push_back(Encode(cut));
        }
        if (r > 0) {
          const std::u32string& above = rows[r - 1];
          if (left < above.size()) head.title = Encode(Trim(std::u32string_view(above).substr(left, right + 1 - left)));
        }
        heads.push_back(std::move(head));
      }
    }
  }
  return heads;
}

std::vector<BlankTable> BlankTables(const LabProgram& program, const Assignment& assignment,
                                    const std::vector<ScreenPage>& screens) {
  const std::vector<TableHead> heads = OpenTableHeads(screens);
  const std::vector<std::vector<TableRun>> runs = RunsUnderHeads(program, assignment);
  std::vector<BlankTable> tables;
  for (std::size_t h = 0; h < heads.size() && h < runs.size(); ++h) {
    const TableHead& head = heads[h];
    const std::u32string under = Decode(head.rows.back());
    for (const TableRun& run : runs[h]) {
      BlankTable table;
      table.lines.push_back(std::string(static_cast<std::size_t>(head.column), ' ') +
                            (head.title.empty() ? run.label : head.title + ", " + run.label));
      table.lines.insert(table.lines.end(), head.rows.begin(), head.rows.end());
      table.firstEmptyRow = table.lines.size();
      table.column = head.column;
      const std::string empty = Redrawn(under, U'│', U'│', U'│', U' ');
      for (int k = 0; k < run.rows + kSpareRows; ++k) table.lines.push_back(empty);
      table.lines.push_back(Redrawn(under, U'└', U'┴', U'┘', U'─'));
      tables.push_back(std::move(table));
    }
  }
  return tables;
}

}  // namespace labkit
