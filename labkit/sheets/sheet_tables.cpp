#include "sheets/sheet_tables.h"

#include <algorithm>
#include <string_view>

#include "cp866.h"
#include "sheets/sheet_runs.h"

namespace labkit {
namespace {

// The sheets' own names of the methods, one for each head of the assignment in screen order.
std::vector<std::string_view> MethodNames(std::string_view program) {
  if (program == "odesolve") return {"Простой метод Эйлера", "Модифицированный метод Эйлера"};
  if (program == "rootfind") return {"Метод половинного деления", "Метод касательных", "Метод секущих"};
  return {};
}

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

std::u32string Trim(std::u32string_view text) {
  const std::size_t first = text.find_first_not_of(U' ');
  if (first == std::u32string_view::npos) return {};
  return std::u32string(text.substr(first, text.find_last_not_of(U' ') - first + 1));
}

char32_t At(const std::u32string& row, std::size_t column) { return column < row.size() ? row[column] : U' '; }

// The column names of each head the screens print without rows below it, in screen order.
std::vector<std::vector<std::string>> OpenHeads(const std::vector<ScreenPage>& screens) {
  std::vector<std::vector<std::string>> heads;
  for (const ScreenPage& screen : screens) {
    std::vector<std::u32string> rows;
    for (const std::string& row : screen) rows.push_back(Decode(row));
    for (std::size_t r = 0; r + 3 < rows.size(); ++r) {
      for (std::size_t left = rows[r].find(U'┌'); left != std::u32string::npos; left = rows[r].find(U'┌', left + 1)) {
        const std::size_t right = rows[r].find(U'┐', left);
        // A head of one row of names, with no data rows below its lower line.
        if (right == std::u32string::npos || At(rows[r + 1], left) != U'│' || At(rows[r + 2], left) != U'├' ||
            At(rows[r + 3], left) == U'│') {
          continue;
        }
        std::vector<std::string> names;
        const std::u32string_view row = std::u32string_view(rows[r + 1]).substr(left + 1, right - left - 1);
        for (std::size_t start = 0; start <= row.size();) {
          std::size_t bar = row.find(U'│', start);
          if (bar == std::u32string_view::npos) bar = row.size();
          names.push_back(Encode(Trim(row.substr(start, bar - start))));
          start = bar + 1;
        }
        heads.push_back(std::move(names));
      }
    }
  }
  return heads;
}

std::size_t Width(std::string_view text) { return Decode(text).size(); }

std::string Centred(const std::string& text, std::size_t width) {
  const std::size_t w = Width(text), left = (width - std::min(width, w)) / 2;
  return std::string(left, ' ') + text + std::string(width - std::min(width, w) - left, ' ');
}

std::string Rule(const std::vector<std::size_t>& widths, std::string_view left, std::string_view cross,
                 std::string_view right, std::string_view fill) {
  std::string line(left);
  for (std::size_t c = 0; c < widths.size(); ++c) {
    for (std::size_t k = 0; k < widths[c] + 2; ++k) line += fill;
    line += c + 1 < widths.size() ? cross : right;
  }
  return line;
}

}  // namespace

std::vector<BlankTable> BlankTables(const SheetProgram& program, const Assignment& assignment,
                                    const std::vector<ScreenPage>& screens) {
  const std::vector<std::vector<std::string>> heads = OpenHeads(screens);
  const std::vector<std::vector<TableRun>> runs = RunsUnderHeads(program, assignment);
  const std::vector<std::string_view> names = MethodNames(program.name);
  std::vector<BlankTable> tables;
  for (std::size_t h = 0; h < runs.size() && h < heads.size() && h < names.size(); ++h) {
    for (const TableRun& run : runs[h]) {
      tables.push_back({std::string(names[h]) + ", " + run.label, heads[h], run.rows + kSpareRows});
    }
  }
  return tables;
}

std::vector<std::string> BlankTableLines(const BlankTable& table, std::size_t width) {
  // N takes its name's width; the value columns an equal share of the rest, at least their names'.
  const std::size_t values = table.columns.size() - 1;
  const std::size_t nWidth = std::max<std::size_t>(2, Width(table.columns.front()));
  const std::size_t frame = 1 + (nWidth + 3) + 3 * values;
  const std::size_t share = values == 0 || width <= frame ? 0 : (width - frame) / values;
  std::vector<std::size_t> widths{nWidth};
  for (std::size_t c = 1; c < table.columns.size(); ++c) widths.push_back(std::max(share, Width(table.columns[c])));
  std::vector<std::string> lines{table.caption, Rule(widths, "┌", "┬", "┐", "─")};
  std::string head = "│";
  for (std::size_t c = 0; c < widths.size(); ++c) head += " " + Centred(table.columns[c], widths[c]) + " │";
  lines.push_back(head);
  lines.push_back(Rule(widths, "├", "┼", "┤", "─"));
  for (int r = 0; r < table.rows; ++r) lines.push_back(Rule(widths, "│", "│", "│", " "));
  lines.push_back(Rule(widths, "└", "┴", "┘", "─"));
  return lines;
}

}  // namespace labkit
