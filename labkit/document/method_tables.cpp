#include "document/method_tables.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "document/html_escaped.h"
#include "document/single_forms.h"

namespace labkit {
namespace {

// Characters of the table font across the printed width of an A4 page (8.5 pt on 186 mm).
constexpr std::size_t kHtmlWidth = 100;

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
// 3 for its rule and blanks): the first column, then as many of the next ones as fit (at least one).
std::vector<std::vector<std::size_t>> Parts(const std::vector<std::size_t>& widths, std::size_t width) {
  std::vector<std::vector<std::size_t>> parts;
  for (std::size_t c = 1; c < widths.size() || parts.empty(); ++c) {
    const auto partWidth = [&](const std::vector<std::size_t>& part) {
      std::size_t w = 1;
      for (std::size_t k : part) w += widths[k] + 3;
      return w;
    };
    if (parts.empty() || (c < widths.size() && partWidth(parts.back()) + widths[c] + 3 > width &&
                          parts.back().size() > 1)) {
      parts.push_back({0});
    }
    if (c < widths.size()) parts.back().push_back(c);
  }
  return parts;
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
      return std::isfinite(cell.single) ? PlainText(cell.single) : std::string(cell.single > 0 ? "+inf" : "-inf");
    case TableCell::Kind::Double: {
      if (!std::isfinite(cell.number)) return std::isnan(cell.number) ? "nan" : cell.number > 0 ? "+inf" : "-inf";
      char text[32];
      std::snprintf(text, sizeof text, "%.7g", cell.number == 0 ? 0.0 : cell.number);
      return text;
    }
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
  std::string html;
  // Parts as in text, each no wider than the printed width of an A4 page at the table's font.
  const auto parts = Parts(laid.widths, kHtmlWidth);
  for (std::size_t p = 0; p < parts.size(); ++p) {
    html += "<table class=\"method\">";
    if (p == 0 && !table.title.empty()) html += "<caption>" + HtmlEscaped(table.title) + "</caption>";
    html += "<thead><tr>";
    for (std::size_t c : parts[p]) html += "<th>" + HtmlEscaped(table.columns[c]) + "</th>";
    html += "</tr></thead><tbody>";
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
      html += "<tr>";
      for (std::size_t c : parts[p]) {
        const TableCell& cell = CellAt(table.rows[r], c);
        std::string classes = IsNumber(cell) ? "n" : "";
        if (cell.marked) classes += classes.empty() ? "marked" : " marked";
        html += classes.empty() ? "<td>" : "<td class=\"" + classes + "\">";
        html += HtmlEscaped(CellText(cell)) + "</td>";
      }
      html += "</tr>";
    }
    html += "</tbody></table>\n";
  }
  for (const std::string& note : table.notes) html += "<p class=\"note\">" + HtmlEscaped(note) + "</p>\n";
  return html;
}

std::string_view TableCss() {
  return "table.method{border-collapse:collapse;margin:2mm 0 3mm;font:8.5pt/1.25 'DejaVu Sans Mono','Liberation Mono',"
         "'Noto Sans Mono',monospace}"
         "table.method caption{text-align:left;font-weight:bold;padding-bottom:1mm}"
         "table.method th,table.method td{border:0.3mm solid #444;padding:0.3mm 1.5mm}"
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
