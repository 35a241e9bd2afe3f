/*
 * Lays a sheet out as lines and joins sheets into one text; SheetsText takes its lines from
 * SheetLines, so both share one layout.
 */
#include "sheets/sheet_text.h"

namespace labkit {

std::vector<std::string> SheetLines(const Sheet& sheet) {
  // The heading and the blank line are the two lines that kFirstScreenLine counts, so it must
  // change with them.
  std::vector<std::string> lines{sheet.heading, ""};
  for (const ScreenPage& screen : sheet.screens) {
    lines.insert(lines.end(), screen.begin(), screen.end());
    lines.emplace_back();
  }
  for (const BlankTable& table : sheet.tables) {
    const std::vector<std::string> drawn = BlankTableLines(table, 80);
    lines.insert(lines.end(), drawn.begin(), drawn.end());
    lines.emplace_back();
  }
  lines.push_back(sheet.footer);
  return lines;
}

std::string SheetsText(const std::vector<Sheet>& sheets) {
  std::string text;
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    if (i > 0) text += "\f\n";
    for (const std::string& line : SheetLines(sheets[i])) {
      text += line;
      text += '\n';
    }
  }
  return text;
}

}  // namespace labkit
