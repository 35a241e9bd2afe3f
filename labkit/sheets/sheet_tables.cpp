#include "sheets/sheet_tables.h"

#include <algorithm>
#include <string_view>

#include "sheets/sheet_runs.h"

namespace labkit {
namespace {

// The methods' names on the sheets, which are in Russian as the screens are (spelled correctly
// where a screen does not), one for each head of the assignment in screen order.
std::vector<std::string_view> MethodNames(std::string_view program) {
  if (program == "odesolve") return {"Простой метод Эйлера", "Модифицированный метод Эйлера"};
  if (program == "rootfind") return {"Метод половинного деления", "Метод касательных", "Метод секущих"};
  return {};
}

// Columns on a terminal: one per code point.
std::size_t Width(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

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

std::vector<BlankTable> BlankTables(const LabProgram& program, const Assignment& assignment) {
  const std::vector<std::vector<TableRun>> runs = RunsUnderHeads(program, assignment);
  const std::vector<std::string_view> names = MethodNames(program.name);
  std::vector<BlankTable> tables;
  for (std::size_t h = 0; h < runs.size() && h < names.size(); ++h) {
    for (const TableRun& run : runs[h]) {
      tables.push_back({std::string(names[h]) + ", " + run.label, run.columns, run.rows + kSpareRows});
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
