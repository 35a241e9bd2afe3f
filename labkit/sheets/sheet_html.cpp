/*
 * Turns finished sheets into one HTML text whose printed pages follow a layout computed beforehand
 * in millimetres. SheetsHtml writes the head with the CSS from Style, asks LayOutPages for the
 * pages of each sheet, and passes their blocks to AppendScreen or AppendPiece. The CSS and the
 * layout read the same constants of sheet_pages.h, so a size changed on one side alone makes
 * content overflow its page or leaves a gap. Text is escaped as it is written, except headingHtml,
 * which arrives as markup.
 */
#include "sheets/sheet_html.h"

#include <cstdio>
#include <string_view>

#include "document/html_escaped.h"
#include "sheets/sheet_pages.h"

namespace labkit {
namespace {

// Rounds to hundredths, so 7.5 becomes "7.50mm". CSS needs a point as the decimal sign, which
// snprintf writes under the default "C" numeric locale.
std::string Mm(double mm) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2fmm", mm);
  return text;
}

// The sizes of sheet_pages.h, which lays the pages out, given to the page's parts.
std::string Style() {
  // What the header and the footer leave of the page: 273 - 9 - 6 = 258 mm upright and 186 - 9 - 6
  // = 171 mm across. LayOutPages fills pages to these same heights.
  const double body = kPortrait.height - kHeaderMm - kFooterMm, wideBody = kLandscape.height - kHeaderMm - kFooterMm;
  // A4 is 210 by 297 mm; less 15 mm at each side and 12 mm above and below, that is the 180 by 273
  // mm of kPortrait. Margins and page areas have to change together.
  std::string css = "@page { size: A4 portrait; margin: " + Mm(kPageMarginTopMm) + " " + Mm(kPageMarginSideMm) + "; }\n";
  css += "@page wide { size: A4 landscape; margin: " + Mm(kPageMarginTopMm) + " " + Mm(kPageMarginSideMm) + "; }\n";
  // Each page section starts a new sheet of paper, except the first, which would otherwise leave a
  // blank one before it. The border-box sizing keeps borders and padding inside the given heights,
  // so that header, body and footer add up to exactly one page.
  css += "html { font-family: \"DejaVu Sans\", \"Liberation Sans\", sans-serif; font-size: 10pt; }\n"
         "body { margin: 0; }\n"
         ".page { width: " + Mm(kPortrait.width) + "; break-before: page; }\n"
         ".page:first-child { break-before: auto; }\n"
         ".page.wide { page: wide; width: " + Mm(kLandscape.width) + "; }\n"
         ".page > header { height: " + Mm(kHeaderMm) + "; box-sizing: border-box; display: flex; gap: 4mm; "
         "justify-content: space-between; border-bottom: 0.3mm solid #000; white-space: pre; }\n"
         ".page > header .who { overflow: hidden; text-overflow: ellipsis; font-weight: bold; }\n"
         ".page > .body { height: " + Mm(body) + "; }\n"
         ".page.wide > .body { height: " + Mm(wideBody) + "; }\n"
         ".page > footer { height: " + Mm(kFooterMm) + "; box-sizing: border-box; display: flex; align-items: flex-end; "
         "font-size: 8pt; color: #444; white-space: pre; overflow: hidden; }\n";
  // The line is no taller than the font's box-drawing glyphs (1.164 em), so that the vertical
  // rules of the screen's tables join from row to row; the outline stands 0.4 em outside the text.
  css += ".screen-block { height: " + Mm(kScreenMm) + "; padding: 2mm 0 0 0.5em; box-sizing: border-box; }\n"
         ".screen { font: 10pt/1.15 \"DejaVu Sans Mono\", \"Liberation Mono\", \"Noto Sans Mono\", monospace; "
         "white-space: pre; margin: 0; width: 80ch; height: " + Mm(25 * kScreenLineMm) + "; "
         "outline: 0.5pt solid #aaa; outline-offset: 0.4em; }\n";
  // The fixed table layout makes the browser keep the column widths it is given instead of fitting
  // them to the content, and nowrap holds the caption and the heads to the one line their heights
  // allow.
  css += ".piece .caption { height: " + Mm(kCaptionMm) + "; line-height: " + Mm(kCaptionMm) + "; font-weight: bold; "
         "white-space: nowrap; }\n"
         "table.blank { border-collapse: collapse; table-layout: fixed; }\n"
         "table.blank th, table.blank td { box-sizing: border-box; }\n"
         "table.blank th { height: " + Mm(kHeadMm) + "; padding: 0; border: 0.3mm solid #000; font: 9pt "
         "\"DejaVu Sans Mono\", \"Liberation Mono\", monospace; white-space: nowrap; background: #eee; }\n"
         "table.blank td { height: " + Mm(kRowMm) + "; padding: 0; border: 0.3mm solid #666; }\n"
         "@media screen { body { margin: 1em; } .page { border-bottom: 1px dashed #999; margin-bottom: 1em; } }\n";
  // A screen narrower than a landscape page, such as a phone's: the pages as wide as the window,
  // their header and footer wrapped, the screen shrunk to show its 80 columns whole (a character
  // of these fonts is 0.602 em wide), each table scrolled sideways in its own box. The heights
  // that lay out the printed page give way to the content.
  css += "@media screen and (max-width: 1040px) {\n"
         ".page, .page.wide { max-width: 100%; }\n"
         ".page > header { height: auto; min-height: " + Mm(kHeaderMm) + "; flex-wrap: wrap; white-space: pre-wrap; }\n"
         ".page > header .who { overflow: visible; }\n"
         ".page > .body, .page.wide > .body { height: auto; }\n"
         ".page > footer { height: auto; min-height: " + Mm(kFooterMm) + "; white-space: pre-wrap; "
         "overflow-wrap: anywhere; }\n"
         ".screen-block { height: auto; padding-bottom: 0.8em; }\n"
         ".screen { font-size: min(10pt, calc((100vw - 48px) / 48.2)); height: auto; }\n"
         ".piece { height: auto !important; overflow-x: auto; }\n"
         "}\n";
  return css;
}

// The rows stand in a pre element, so the line breaks and spaces of the screen are kept as they
// are.
void AppendScreen(std::string& html, const ScreenPage& screen) {
  html += "<div class=\"screen-block\"><pre class=\"screen\">";
  for (std::size_t i = 0; i < screen.size(); ++i) {
    // A break goes between rows only; one after the last row would add an empty line to the block.
    if (i > 0) html += '\n';
    html += HtmlEscaped(screen[i]);
  }
  html += "</pre></div>\n";
}

// Writes one piece of a table with its own caption and head, so that a table split between pages
// can be read on each of them.
void AppendPiece(std::string& html, const BlankTable& table, const PageBlock& piece) {
  // The height includes the gap below the table: a piece of 10 rows takes 6 + 8 + 75 + 4 = 93 mm,
  // the amount LayOutPages subtracted from the page. Being an inline style, it yields on a narrow
  // screen only to the !important rule in Style.
  html += "<div class=\"piece\" style=\"height: " + Mm(TablePieceMm(piece.rows)) + "\"><div class=\"caption\">" +
          HtmlEscaped(table.caption) + (piece.firstRow > 0 ? " (продолжение)" : "") + "</div>";
  html += "<table class=\"blank\" style=\"width: " + Mm(TableWidthMm(table)) + "\"><colgroup>";
  for (const double width : ColumnWidthsMm(table)) html += "<col style=\"width: " + Mm(width) + "\">";
  html += "</colgroup><thead><tr>";
  for (const std::string& name : table.columns) html += "<th>" + HtmlEscaped(name) + "</th>";
  html += "</tr></thead><tbody>";
  // The rows are all alike and empty, so one is built with a cell for each column and then
  // repeated.
  std::string row = "<tr>";
  for (std::size_t c = 0; c < table.columns.size(); ++c) row += "<td></td>";
  row += "</tr>";
  for (int r = 0; r < piece.rows; ++r) html += row;
  html += "</tbody></table></div>\n";
}

}  // namespace

std::string SheetsHtml(const std::vector<Sheet>& sheets, const std::string& title) {
  std::string html = "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n"
                     "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
  html += HtmlEscaped(title);
  html += "</title>\n<style>\n";
  html += Style();
  html += "</style>\n</head>\n<body>\n";
  for (const Sheet& sheet : sheets) {
    // The whole sheet is laid out before any of it is written, because each header names the total
    // number of pages. The list holds at least one page, so even a sheet without screens and
    // tables prints its header and footer.
    const std::vector<SheetPage> pages = LayOutPages(sheet);
    for (std::size_t p = 0; p < pages.size(); ++p) {
      // The class "wide" selects the landscape @page rule, and with it the paper's orientation for
      // this section alone.
      html += pages[p].landscape ? "<section class=\"page wide\">" : "<section class=\"page\">";
      // headingHtml already carries escaped names inside its bdi tags; escaping it again would
      // print the tags as text. The numbers restart with each sheet, so they count one student's
      // pages.
      html += "<header><span class=\"who\">" + sheet.headingHtml + "    " + HtmlEscaped(sheet.variant) +
              "</span><span class=\"number\">Лист " + std::to_string(p + 1) + " из " + std::to_string(pages.size()) +
              "</span></header>\n<div class=\"body\">\n";
      for (const PageBlock& block : pages[p].blocks) {
        if (block.kind == PageBlock::Kind::Screen) {
          // The block's index counts within the screens or within the tables, depending on its
          // kind.
          AppendScreen(html, sheet.screens[block.index]);
        } else {
          AppendPiece(html, sheet.tables[block.index], block);
        }
      }
      html += "</div>\n<footer>" + HtmlEscaped(sheet.command) + "</footer></section>\n";
    }
  }
  html += "</body>\n</html>\n";
  return html;
}

}  // namespace labkit
