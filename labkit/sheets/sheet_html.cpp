#include "sheets/sheet_html.h"

#include <string_view>

#include "document/html_escaped.h"

namespace labkit {
namespace {

// 10pt DejaVu Sans Mono: 80 columns take 170 mm of the 180 mm between the side margins, and
// a page of 273 mm holds 67 lines of 1.15 em. The line is no taller than the font's box-drawing
// glyphs (1.164 em), so that the vertical rules of the tables join from row to row.
constexpr std::string_view kStyle = R"(@page { size: A4 portrait; margin: 12mm 15mm; }
html { font-family: "DejaVu Sans Mono", "Liberation Mono", "Noto Sans Mono", "Courier New", monospace; font-size: 10pt; line-height: 1.15; }
/* The screen's outline stands 0.4em outside its text: the page keeps room for it on the left. */
body { margin: 0 0 0 0.5em; }
.sheet { break-before: page; }
.sheet:first-child { break-before: auto; }
pre { font: inherit; margin: 0 0 1.2em 0; white-space: pre; break-inside: avoid; }
.table { break-inside: avoid; margin-bottom: 1.2em; }
.table pre { margin: 0; }
/* A faint rule under each empty row, for the student's pen; the text stays as printed. */
.rows span { text-decoration: underline 0.6pt #b4b4b4; text-underline-offset: 0.3em; text-decoration-skip-ink: none; }
.rows { width: fit-content; clip-path: inset(0 0.5ch); }
.heading { font-weight: bold; }
.screen { width: 80ch; outline: 0.5pt solid #aaa; outline-offset: 0.4em; margin: 0.4em 0 1.6em 0; height: 30em; }
.footer { color: #444; margin: 0; }
@media screen { body { margin: 1em; } .sheet { border-bottom: 1px dashed #999; padding-bottom: 1em; margin-bottom: 1em; } }
)";

void AppendBlock(std::string& html, std::string_view cls, const std::vector<std::string>& lines) {
  html += "<pre class=\"";
  html += cls;
  html += "\">";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) html += '\n';
    html += HtmlEscaped(lines[i]);
  }
  html += "</pre>\n";
}

}  // namespace

std::string SheetsHtml(const std::vector<Sheet>& sheets, const std::string& title) {
  std::string html = "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n<title>";
  html += HtmlEscaped(title);
  html += "</title>\n<style>\n";
  html += kStyle;
  html += "</style>\n</head>\n<body>\n";
  for (const Sheet& sheet : sheets) {
    html += "<section class=\"sheet\">\n";
    html += "<pre class=\"heading\">" + sheet.headingHtml + "</pre>\n";
    for (const ScreenPage& screen : sheet.screens) AppendBlock(html, "screen", screen);
    for (const BlankTable& table : sheet.tables) {
      // The empty rows are ruled for the pen: they stand in a block of their own, moved to the
      // head's column, so that the rules span the table alone.
      const auto rows = table.lines.begin() + static_cast<std::ptrdiff_t>(table.firstEmptyRow);
      std::vector<std::string> empty;
      for (auto row = rows; row + 1 != table.lines.end(); ++row) empty.push_back(row->substr(static_cast<std::size_t>(table.column)));
      html += "<div class=\"table\">\n";
      AppendBlock(html, "head", {table.lines.begin(), rows});
      html += "<pre class=\"rows\" style=\"margin-left: " + std::to_string(table.column) + "ch\">";
      for (std::size_t i = 0; i < empty.size(); ++i) {
        html += i > 0 ? "\n<span>" : "<span>";
        html += HtmlEscaped(empty[i]);
        html += "</span>";
      }
      html += "</pre>\n";
      AppendBlock(html, "bottom", {table.lines.back()});
      html += "</div>\n";
    }
    AppendBlock(html, "footer", {sheet.footer});
    html += "</section>\n";
  }
  html += "</body>\n</html>\n";
  return html;
}

}  // namespace labkit
