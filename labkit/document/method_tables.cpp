#include "document/method_tables.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "document/html_escaped.h"
#include "document/single_forms.h"

namespace labkit {
namespace {

// The printed widths of A4 between the key's side margins of 12 mm, upright and landscape; the
// table fonts (DejaVu Sans Mono, 0.602 em a character) and what a cell's padding and rule add.
constexpr double kPortraitTextMm = 186, kLandscapeTextMm = 273;
constexpr double kTablePoints = 8.5, kSmallTablePoints = 7, kMonospaceCharEm = 0.602, kMmPerPoint = 25.4 / 72;
constexpr double kCellPaddingMm = 3.3;

// Columns on a terminal: one per code point (box characters and Cyrillic letters are narrow).
std::size_t DisplayWidth(std::string_view text) {
  std::size_t width = 0;
  for (unsigned char c : text) width += (c & 0xC0) != 0x80;
  return width;
}

std::string Repeated(std::string_view piece, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += piece;
  return text;
}

std::string Centred(const std::string& text, std::size_t width) {
  const std::size_t gap = width - DisplayWidth(text);
  return std::string(gap / 2, ' ') + text + std::string(gap - gap / 2, ' ');
}

std::string RightAligned(const std::string& text, std::size_t width) {
  return std::string(width - DisplayWidth(text), ' ') + text;
}

bool IsNumber(const TableCell& cell) {
  return cell.kind == TableCell::Kind::Single || cell.kind == TableCell::Kind::Double ||
         cell.kind == TableCell::Kind::Whole;
}

// A row's cell c; a row shorter than the head has empty cells at its end.
const TableCell& CellAt(const std::vector<TableCell>& row, std::size_t c) {
  static const TableCell empty;
  return c < row.size() ? row[c] : empty;
}

std::string MarkedText(const TableCell& cell) { return CellText(cell) + (cell.marked ? "*" : ""); }

// Every cell's text, formed once, and each column's width: its head's or its widest cell's.
struct Laid {
  std::vector<std::vector<std::string>> texts;
  std::vector<std::size_t> widths;
};

Laid Lay(const MethodTable& table) {
  Laid laid;
  for (const auto& row : table.rows) {
    laid.texts.emplace_back();
    for (std::size_t c = 0; c < table.columns.size(); ++c) laid.texts.back().push_back(MarkedText(CellAt(row, c)));
  }
  laid.widths.resize(table.columns.size());
  for (std::size_t c = 0; c < laid.widths.size(); ++c) {
    laid.widths[c] = DisplayWidth(table.columns[c]);
    for (const auto& row : laid.texts) laid.widths[c] = std::max(laid.widths[c], DisplayWidth(row[c]));
  }
  return laid;
}

// The parts of a table at most `width` columns wide as drawn in text (each column its width and
// 3 for its rule and blanks), each repeating the first column: as few parts as fit, the other
// columns shared among them as evenly as fits, so that no part holds one column alone where
// the table has more.
std::vector<std::vector<std::size_t>> Parts(const std::vector<std::size_t>& widths, std::size_t width) {
  const auto partWidth = [&](std::size_t from, std::size_t to) {  // the first column and columns [from, to)
    std::size_t w = 1 + widths[0] + 3;
    for (std::size_t k = from; k < to; ++k) w += widths[k] + 3;
    return w;
  };
  const std::size_t others = widths.size() - 1;
  for (std::size_t count = 1; count <= std::max<std::size_t>(others, 1); ++count) {
    std::vector<std::vector<std::size_t>> parts;
    bool fits = true;
    for (std::size_t p = 0, from = 1; p < count; ++p) {
      const std::size_t to = 1 + others * (p + 1) / count;  // an even share of the others
      fits = fits && (to - from <= 1 || partWidth(from, to) <= width);
      parts.push_back({0});
      for (std::size_t k = from; k < to; ++k) parts.back().push_back(k);
      from = to;
    }
    if (fits) return parts;
  }
  std::vector<std::vector<std::size_t>> single;  // a column each: every part as narrow as it can be
  for (std::size_t k = 1; k < widths.size(); ++k) single.push_back({0, k});
  if (single.empty()) single.push_back({0});
  return single;
}

// One part of a wide table: the columns listed, drawn with the box characters. `texts` holds
// every cell's text, formed once.
std::string BoxedPart(const MethodTable& table, const std::vector<std::vector<std::string>>& texts,
                      const std::vector<std::size_t>& columns, const std::vector<std::size_t>& widths) {
  const auto rule = [&](std::string_view left, std::string_view middle, std::string_view right) {
    std::string line(left);
    for (std::size_t k = 0; k < columns.size(); ++k) {
      line += Repeated("─", widths[columns[k]] + 2);
      line += k + 1 < columns.size() ? middle : right;
    }
    return line + "\n";
  };
  std::string text = rule("┌", "┬", "┐");
  text += "│";
  for (std::size_t c : columns) text += " " + Centred(table.columns[c], widths[c]) + " │";
  text += "\n" + rule("├", "┼", "┤");
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    text += "│";
    for (std::size_t c : columns) {
      const std::string& cell = texts[r][c];
      text += " " + (IsNumber(CellAt(table.rows[r], c)) ? RightAligned(cell, widths[c]) : Centred(cell, widths[c])) + " │";
    }
    text += "\n";
  }
  return text + rule("└", "┴", "┘");
}

}  // namespace

TableCell TableCell::Single(float x) {
  TableCell cell;
  cell.kind = Kind::Single;
  cell.single = x;
  return cell;
}

TableCell TableCell::Single(const std::optional<float>& x) { return x ? Single(*x) : TableCell{}; }

TableCell TableCell::Double(double x) {
  TableCell cell;
  cell.kind = Kind::Double;
  cell.number = x;
  return cell;
}

TableCell TableCell::Whole(long n) {
  TableCell cell;
  cell.kind = Kind::Whole;
  cell.whole = n;
  return cell;
}

TableCell TableCell::Text(std::string text) {
  TableCell cell;
  cell.kind = Kind::Text;
  cell.text = std::move(text);
  return cell;
}

std::string CellText(const TableCell& cell) {
  switch (cell.kind) {
    case TableCell::Kind::Empty:
      return "";
    case TableCell::Kind::Single:
      if (!std::isfinite(cell.single)) return std::isnan(cell.single) ? "nan" : cell.single > 0 ? "+inf" : "-inf";
      return PlainText(cell.single);
    case TableCell::Kind::Double:
      if (!std::isfinite(cell.number)) return std::isnan(cell.number) ? "nan" : cell.number > 0 ? "+inf" : "-inf";
      return DoubleText(cell.number);
    case TableCell::Kind::Whole:
      return std::to_string(cell.whole);
    case TableCell::Kind::Text:
      return cell.text;
  }
  return "";
}

std::string TableText(const MethodTable& table, std::size_t width) {
  const Laid laid = Lay(table);
  std::string text = table.title.empty() ? "" : table.title + "\n";
  for (const auto& part : Parts(laid.widths, width)) text += BoxedPart(table, laid.texts, part, laid.widths);
  for (const std::string& note : table.notes) text += note + "\n";
  return text;
}

std::string TableHtml(const MethodTable& table) {
  const Laid laid = Lay(table);
  // The table whole at its own widths: in its font where it fits the upright page, else in the
  // smaller font, else on a landscape page in whichever font fits there; parts only beyond that.
  const auto widthMm = [&](const std::vector<std::size_t>& part, double points) {
    double mm = 0;
    for (std::size_t c : part) mm += static_cast<double>(laid.widths[c]) * points * kMonospaceCharEm * kMmPerPoint + kCellPaddingMm;
    return mm;
  };
  std::vector<std::size_t> all(table.columns.size());
  for (std::size_t c = 0; c < all.size(); ++c) all[c] = c;
  struct Setting {
    bool landscape;
    double points;
  };
  const Setting settings[] = {{false, kTablePoints}, {false, kSmallTablePoints}, {true, kTablePoints}, {true, kSmallTablePoints}};
  const Setting* chosen = nullptr;
  for (const Setting& setting : settings) {
    if (widthMm(all, setting.points) <= (setting.landscape ? kLandscapeTextMm : kPortraitTextMm)) {
      chosen = &setting;
      break;
    }
  }
  std::vector<std::vector<std::size_t>> parts{all};
  if (chosen == nullptr) {
    chosen = &settings[3];
    const double charMm = kSmallTablePoints * kMonospaceCharEm * kMmPerPoint;
    parts = Parts(laid.widths, static_cast<std::size_t>(kLandscapeTextMm / charMm));
  }
  const std::string classes = chosen->points == kTablePoints ? "method" : "method small";
  std::string html = chosen->landscape ? "<div class=\"wide\">" : "";
  for (const auto& part : parts) {
    // The caption is a row of the head, so that a table continued on the next page repeats both.
    html += "<table class=\"" + classes + "\"><thead>";
    if (!table.title.empty()) {
      html += "<tr><th class=\"title\" colspan=\"" + std::to_string(part.size()) + "\">" + HtmlEscaped(table.title) + "</th></tr>";
    }
    html += "<tr>";
    for (std::size_t c : part) html += "<th>" + HtmlEscaped(table.columns[c]) + "</th>";
    html += "</tr></thead><tbody>";
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
      html += "<tr>";
      for (std::size_t c : part) {
        const TableCell& cell = CellAt(table.rows[r], c);
        std::string cellClasses = IsNumber(cell) ? "n" : "";
        if (cell.marked) cellClasses += cellClasses.empty() ? "marked" : " marked";
        html += cellClasses.empty() ? "<td>" : "<td class=\"" + cellClasses + "\">";
        html += HtmlEscaped(CellText(cell)) + "</td>";
      }
      html += "</tr>";
    }
    html += "</tbody></table>\n";
  }
  for (const std::string& note : table.notes) html += "<p class=\"note\">" + HtmlEscaped(note) + "</p>\n";
  return html + (chosen->landscape ? "</div>\n" : "");
}

std::string_view TableCss() {
  return "table.method{border-collapse:collapse;margin:2mm 0 3mm;font:8.5pt/1.25 'DejaVu Sans Mono','Liberation Mono',"
         "'Noto Sans Mono',monospace}"
         "table.method th.title{text-align:left;font-weight:bold;background:none;border:none;padding:0 0 1mm}"
         "table.method.small{font-size:7pt}"
         "div.wide{page:wide}"
         "table.method th,table.method td{border:0.3mm solid #444;padding:0.3mm 1.5mm;white-space:nowrap}"
         "table.method th{background:#eee;font-weight:normal}"
         "table.method td.n{text-align:right}"
         "table.method td.marked{background:#fdd;font-weight:bold}"
         "table.method thead{display:table-header-group}"
         "table.method tr{break-inside:avoid}"
         "p.note{margin:0 0 2mm;font-style:italic}";
}

nlohmann::json SingleJson(float x) {
  if (!std::isfinite(x)) return {{"value", nullptr}, {"plain", CellText(TableCell::Single(x))}, {"exact", nullptr}};
  return {{"value", static_cast<double>(x)}, {"plain", PlainText(x)}, {"exact", ExactText(x)}};
}

nlohmann::json CellJson(const TableCell& cell) {
  switch (cell.kind) {
    case TableCell::Kind::Empty: return nullptr;
    case TableCell::Kind::Single: return SingleJson(cell.single);
    case TableCell::Kind::Double: return std::isfinite(cell.number) ? nlohmann::json(cell.number) : nlohmann::json(nullptr);
    case TableCell::Kind::Whole: return cell.whole;
    case TableCell::Kind::Text: return cell.text;
  }
  return nullptr;
}

nlohmann::json TableJson(const MethodTable& table) {
  using nlohmann::json;
  json rows = json::array();
  json marked = json::array();
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    json cells = json::array();
    for (std::size_t c = 0; c < table.columns.size(); ++c) {
      const TableCell& cell = CellAt(table.rows[r], c);
      if (cell.marked) marked.push_back({r, c});
      cells.push_back(CellJson(cell));
    }
    rows.push_back(std::move(cells));
  }
  return {{"title", table.title}, {"columns", table.columns}, {"rows", std::move(rows)},
          {"notes", table.notes}, {"marked", std::move(marked)}};
}

}  // namespace labkit
