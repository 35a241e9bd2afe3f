#include "document/method_tables.h"

#include <algorithm>
#include <charconv>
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

// `count` horizontal box lines "─", appended a run at a time.
void AppendRule(std::string& out, std::size_t count) {
  constexpr std::string_view kRun = "────────────────────────────────";
  constexpr std::size_t kLineBytes = std::string_view("─").size(), kRunLines = kRun.size() / kLineBytes;
  for (; count > kRunLines; count -= kRunLines) out += kRun;
  out += kRun.substr(0, count * kLineBytes);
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

// Every cell's text, formed once into one buffer, with its place there and its width; and
// each column's width: its head's or its widest cell's.
struct Laid {
  struct Placed {
    std::size_t begin = 0, size = 0, width = 0;
  };
  std::string texts;
  std::vector<Placed> cells;  // row by row, a cell per column
  std::vector<std::size_t> widths;
  std::size_t columns = 0;

  std::string_view Text(std::size_t r, std::size_t c) const {
    const Placed& cell = cells[r * columns + c];
    return std::string_view(texts).substr(cell.begin, cell.size);
  }
  std::size_t Width(std::size_t r, std::size_t c) const { return cells[r * columns + c].width; }
};

// Room for a cell's text at once: a single's plain form takes at most 13 bytes.
constexpr std::size_t kCellBytes = 13;

Laid Lay(const MethodTable& table) {
  Laid laid;
  laid.columns = table.columns.size();
  laid.cells.reserve(table.rows.size() * laid.columns);
  laid.texts.reserve(table.rows.size() * laid.columns * kCellBytes);
  laid.widths.resize(laid.columns);
  for (std::size_t c = 0; c < laid.columns; ++c) laid.widths[c] = DisplayWidth(table.columns[c]);
  for (const auto& row : table.rows) {
    for (std::size_t c = 0; c < laid.columns; ++c) {
      const TableCell& cell = CellAt(row, c);
      const std::size_t begin = laid.texts.size();
      AppendCellText(laid.texts, cell);
      if (cell.marked) laid.texts += '*';
      const std::size_t size = laid.texts.size() - begin;
      const std::size_t width = DisplayWidth(std::string_view(laid.texts).substr(begin, size));
      laid.cells.push_back({begin, size, width});
      laid.widths[c] = std::max(laid.widths[c], width);
    }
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

// `text` centred in `width` columns, or right-aligned, after one blank, written at `at`; returns
// the end. It takes 1 + width - textWidth + text.size() bytes.
char* PutPadded(char* at, std::string_view text, std::size_t textWidth, std::size_t width, bool right) {
  const std::size_t gap = width - textWidth;
  const std::size_t before = right ? gap : gap / 2;
  at = std::fill_n(at, 1 + before, ' ');
  at = std::copy(text.begin(), text.end(), at);
  return std::fill_n(at, gap - before, ' ');
}

// One part of a wide table: the columns listed, drawn with the box characters. Each line is
// sized first and written in place, a table having many short cells.
void AppendBoxedPart(std::string& out, const MethodTable& table, const Laid& laid, const std::vector<std::size_t>& columns) {
  constexpr std::string_view kBar = "│", kCellEnd = " │";
  const auto rule = [&](std::string_view left, std::string_view middle, std::string_view right) {
    out += left;
    for (std::size_t k = 0; k < columns.size(); ++k) {
      AppendRule(out, laid.widths[columns[k]] + 2);
      out += k + 1 < columns.size() ? middle : right;
    }
    out += '\n';
  };
  // A line of cells: its texts, display widths and alignment given by `cell`.
  const auto cells = [&](const auto& cell) {
    std::size_t bytes = kBar.size() + 1;  // the left bar and the line's end
    for (std::size_t c : columns) {
      const auto [text, textWidth, right] = cell(c);
      bytes += 1 + laid.widths[c] - textWidth + text.size() + kCellEnd.size();
    }
    const std::size_t start = out.size();
    out.resize(start + bytes);
    char* at = std::copy(kBar.begin(), kBar.end(), out.data() + start);
    for (std::size_t c : columns) {
      const auto [text, textWidth, right] = cell(c);
      at = PutPadded(at, text, textWidth, laid.widths[c], right);
      at = std::copy(kCellEnd.begin(), kCellEnd.end(), at);
    }
    *at = '\n';
  };
  struct Cell {
    std::string_view text;
    std::size_t width;
    bool right;
  };
  rule("┌", "┬", "┐");
  cells([&](std::size_t c) { return Cell{table.columns[c], DisplayWidth(table.columns[c]), false}; });
  rule("├", "┼", "┤");
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    cells([&](std::size_t c) { return Cell{laid.Text(r, c), laid.Width(r, c), IsNumber(CellAt(table.rows[r], c))}; });
  }
  rule("└", "┴", "┘");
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

void AppendCellText(std::string& out, const TableCell& cell) {
  const auto nonFinite = [&out](auto x) { out += std::isnan(x) ? "nan" : x > 0 ? "+inf" : "-inf"; };
  switch (cell.kind) {
    case TableCell::Kind::Empty:
      return;
    case TableCell::Kind::Single:
      if (!std::isfinite(cell.single)) return nonFinite(cell.single);
      return AppendPlainText(out, cell.single);
    case TableCell::Kind::Double:
      if (!std::isfinite(cell.number)) return nonFinite(cell.number);
      return AppendDoubleText(out, cell.number);
    case TableCell::Kind::Whole: {
      char digits[24];
      out.append(digits, std::to_chars(digits, digits + sizeof digits, cell.whole).ptr);
      return;
    }
    case TableCell::Kind::Text:
      out += cell.text;
      return;
  }
}

std::string CellText(const TableCell& cell) {
  std::string text;
  AppendCellText(text, cell);
  return text;
}

void AppendTableText(std::string& out, const MethodTable& table, std::size_t width) {
  const Laid laid = Lay(table);
  if (!table.title.empty()) {
    out += table.title;
    out += '\n';
  }
  for (const auto& part : Parts(laid.widths, width)) AppendBoxedPart(out, table, laid, part);
  for (const std::string& note : table.notes) {
    out += note;
    out += '\n';
  }
}

std::string TableText(const MethodTable& table, std::size_t width) {
  std::string text;
  AppendTableText(text, table, width);
  return text;
}

void AppendTableHtml(std::string& html, const MethodTable& table) {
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
  const std::string_view classes = chosen->points == kTablePoints ? "method" : "method small";
  if (chosen->landscape) html += "<div class=\"wide\">";
  for (const auto& part : parts) {
    // The caption is a row of the head, so that a table continued on the next page repeats both.
    html += "<table class=\"";
    html += classes;
    html += "\"><thead>";
    if (!table.title.empty()) {
      html += "<tr><th class=\"title\" colspan=\"";
      html += std::to_string(part.size());
      html += "\">";
      AppendHtmlEscaped(html, table.title);
      html += "</th></tr>";
    }
    html += "<tr>";
    for (std::size_t c : part) {
      html += "<th>";
      AppendHtmlEscaped(html, table.columns[c]);
      html += "</th>";
    }
    html += "</tr></thead><tbody>";
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
      html += "<tr>";
      for (std::size_t c : part) {
        const TableCell& cell = CellAt(table.rows[r], c);
        html += IsNumber(cell) ? (cell.marked ? "<td class=\"n marked\">" : "<td class=\"n\">")
                               : (cell.marked ? "<td class=\"marked\">" : "<td>");
        const std::string_view text = laid.Text(r, c);
        AppendHtmlEscaped(html, text.substr(0, text.size() - (cell.marked ? 1 : 0)));  // without the mark
        html += "</td>";
      }
      html += "</tr>";
    }
    html += "</tbody></table>\n";
  }
  for (const std::string& note : table.notes) {
    html += "<p class=\"note\">";
    AppendHtmlEscaped(html, note);
    html += "</p>\n";
  }
  if (chosen->landscape) html += "</div>\n";
}

std::string TableHtml(const MethodTable& table) {
  std::string html;
  AppendTableHtml(html, table);
  return html;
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
