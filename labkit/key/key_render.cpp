/*
 * Writes variant keys as plain text, HTML or JSON. A document is a head, one piece per variant and
 * a tail, and KeyDocument joins them in that order. A caller that joins the parts itself must keep
 * the order and count index from 0, since the commas of the JSON and the plot ids of the HTML
 * depend on it. Each writer walks the key's blocks with a switch on their kind, so a new kind
 * needs a case in all three. KeyContentOf tells beforehand which of the optional parts a format
 * uses.
 */
#include "key/key_render.h"

#include <nlohmann/json.hpp>

#include "document/html_escaped.h"
#include "document/method_tables.h"
#include "number_parser.h"
#include "language/texts.h"
#include "document/plot_svg.h"
#include "document/single_forms.h"
#include "document/wrapped_text.h"

namespace labkit {
namespace {

// The exact form of a single where its plain form does not read back to it in the check:
// "(exactly -1.3879299)"; otherwise empty.
std::string ExactNote(const TableCell& cell) {
  // Text and doubles get no note. NaN must be left out here, as it differs from itself and the
  // comparison below would give it a note every time.
  if (cell.kind != TableCell::Kind::Single || !std::isfinite(cell.single)) return "";
  // Reads the printed form back with the parser for singles and compares the result with the cell.
  // A note is needed when the text does not parse or gives another single.
  const frame::ParsedNumber parsed = frame::ParseNumberLine(CellText(cell), frame::Target::Single);
  if (parsed.status == frame::ParsedNumber::Status::Ok && parsed.single == cell.single) return "";
  return Tr("(exactly {1})", ExactText(cell.single));
}

// The HTML form of an answer, with value and note in one cell. The text key places the note
// itself, because there it has to watch the line width.
std::string AnswerText(const TableCell& cell) {
  const std::string note = ExactNote(cell);
  return CellText(cell) + (note.empty() ? "" : "   " + note);
}

// exact matters for singles alone; other kinds have the same text in the plain and the exact list.
std::string ReadyCellText(const TableCell& cell, bool exact) {
  if (cell.kind == TableCell::Kind::Single) return exact ? ExactText(cell.single) : PlainText(cell.single);
  return CellText(cell);
}

// These names are written to the JSON as a series' style, so changing one changes the format for
// its readers.
const char* StyleName(PlotSeries::Style style) {
  switch (style) {
    case PlotSeries::Style::Line: return "line";
    case PlotSeries::Style::Dashed: return "dashed";
    case PlotSeries::Style::Points: return "points";
  }
  return "line";
}

// The classes variant, printed, answers, v and rules must match the markup. The 48.2 is 80
// characters of 0.602 em, 48.16, rounded up: in a window 360px wide, 8mm is about 30px, so the
// font becomes 330 / 48.2, about 6.8px, and 80 columns take about 330px.
constexpr std::string_view kPageCss =
    "@page{size:A4;margin:14mm 12mm}@page wide{size:A4 landscape;margin:14mm 12mm}"
    "body{font:10pt/1.35 'DejaVu Sans','Liberation Sans',sans-serif;color:#000;margin:0}"
    "@media screen{body{margin:2mm}}"
    "section.variant{break-before:page}section.variant:first-of-type{break-before:auto}"
    "h1{font-size:14pt;margin:0 0 3mm;border-bottom:0.4mm solid #000}"
    "h2{font-size:11pt;margin:4mm 0 1.5mm;break-after:avoid}"
    "pre.printed{font:8.5pt/1.2 'DejaVu Sans Mono','Liberation Mono','Noto Sans Mono',monospace;"
    "background:#f4f4f4;padding:1.5mm;margin:1mm 0 2mm;white-space:pre}"
    "p{margin:1mm 0}table.answers{border-collapse:collapse;margin:1mm 0 2mm}"
    "table.answers td{padding:0.3mm 3mm 0.3mm 0;vertical-align:top}"
    "table.answers td.v{font-family:'DejaVu Sans Mono','Liberation Mono',monospace}"
    "svg.plot{width:100%;height:auto;display:block;margin:2mm 0;break-inside:avoid}"
    "svg.plot text{font:10px sans-serif}svg.plot text.t{font-size:12px;font-weight:bold}"
    "svg.plot .g{stroke:#ddd;stroke-width:0.6}"
    "div.rules{font-size:9pt}"
    // On a narrower screen, such as a phone's, a screen shrinks to show its 80 columns whole (a
    // character of these fonts is 0.602 em wide) and a table scrolls sideways in its own box.
    "@media screen{pre.printed{font-size:min(8.5pt,calc((100vw - 8mm)/48.2));overflow-x:auto}"
    "table.method,table.answers{display:block;overflow-x:auto;max-width:100%}}"
    // There a plot, drawn 640 wide, shrinks with the window: its texts grow to stay readable,
    // the value labels of the y axis move inside the plotted area (the margin left of it is too
    // narrow for them), and the legend takes one entry a row in the taller box the plot gives it.
    "@media screen and (max-width:640px){svg.plot{aspect-ratio:var(--narrow-ratio);overflow:visible}"
    "svg.plot text{font-size:17px}svg.plot text.t{font-size:19px}"
    "svg.plot text.y{text-anchor:start;transform:translateX(12px);paint-order:stroke;stroke:#fff;stroke-width:4px;"
    "stroke-linejoin:round}svg.plot g.legend g{transform:var(--narrow)}}";

// A variant's piece of the text key, appended to `text`.
void AppendTextPiece(std::string& text, const VariantKey& key) {
  const auto line = [&text](std::string_view content) {
    text += content;
    text += '\n';
  };
  constexpr std::string_view kRule =
      "================================================================================";  // 80 columns
  line(kRule);
  line(key.title);
  line(kRule);
  for (const KeyBlock& block : key.blocks) {
    switch (block.kind) {
      case KeyBlock::Kind::Heading:
        text += '\n';
        line(block.text);
        // Measured with Width and not size(), because a letter outside ASCII takes several bytes
        // and the underline would come out too long.
        line(std::string(Width(block.text), '-'));
        break;
      case KeyBlock::Kind::Text:
        AppendWrapped(text, block.text, 80);
        break;
      case KeyBlock::Kind::Printed:
        // Copied as it stands, without wrapping, since the layout of a printed screen is its
        // content. The block must bring its own line ends.
        text += block.text;
        break;
      case KeyBlock::Kind::Table:
        AppendTableText(text, block.table);
        break;
      case KeyBlock::Kind::Answers: {
        // A first pass finds the widest label, so that all values start in the same column, width
        // + 4. With labels 4 and 9 wide that is column 13: 2 + 4 + 7 spaces for the first, 2 + 9 +
        // 2 for the second.
        std::size_t width = 0;
        for (const KeyAnswer& a : block.answers) width = std::max(width, Width(a.label));
        for (const KeyAnswer& a : block.answers) {
          // Remembers where this line begins in the shared string, so its width can be measured
          // further down.
          const std::size_t start = text.size();
          text += "  ";
          text += a.label;
          text.append(width - Width(a.label) + 2, ' ');
          if (a.value.kind == TableCell::Kind::Text) {
            // A value in words wraps within 80 columns, its lines under the first.
            const std::size_t indent = width + 4;
            // Leaves the words what remains of 80 columns, at least 20. An indent of 34 gives 46.
            // From 60 on it is fixed at 20, which also keeps the unsigned 80 - indent from
            // wrapping round when labels are very long.
            std::string words = Wrapped(a.value.text, indent < 60 ? 80 - indent : 20);
            // Drops the line end that closes the wrapped text, as one is added for every answer
            // below.
            words.pop_back();
            // Indents each further line to the value column. The search goes on just after the
            // newline found, so the inserted spaces are passed over and the loop ends.
            for (std::size_t at = words.find('\n'); at != std::string::npos; at = words.find('\n', at + 1)) {
              words.insert(at + 1, indent, ' ');
            }
            text += words;
          } else {
            AppendCellText(text, a.value);
          }
          const std::string note = ExactNote(a.value);
          // The exact form beside the value, or below it where the line would pass 80 columns.
          if (!note.empty()) {
            // The 3 counts the spaces between value and note. A line of 50 with a note of 27 makes
            // 80 and stays on one line; a note of 28 goes below, under the value.
            if (Width(std::string_view(text).substr(start)) + 3 + Width(note) <= 80) {
              text += "   ";
            } else {
              text += '\n';
              text.append(width + 4, ' ');
            }
            text += note;
          }
          text += '\n';
        }
        break;
      }
      case KeyBlock::Kind::Plot:
        // The text key names the plot and reads none of its points, so KeyContentOf can leave them
        // out for this format.
        line("[" + Tr("Plot in the HTML key: {1}", block.plot.title) + "]");
        break;
    }
  }
  text += '\n';
}

// The title is escaped, while the style sheets go in as they are. TableCss follows kPageCss, so
// where both set a property with equal specificity, TableCss wins. The body stays open until
// KeyTail.
std::string HtmlHead(std::string_view program) {
  return "<!DOCTYPE html>\n<html lang=\"" + CurrentLanguage() +
         "\"><head><meta charset=\"utf-8\"><meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><title>" +
         HtmlEscaped(Tr("Key: {1}", program)) + "</title><style>" + std::string(kPageCss) +
         std::string(TableCss()) + "</style></head><body>\n";
}

// `index` numbers the variant in the document, for ids that are unique in it. Appended to `html`.
void AppendHtmlPiece(std::string& html, const VariantKey& key, std::size_t index) {
  // open and close are markup and written raw; content is escaped. Passing key text as open or
  // close would let a "<" in it break the page.
  const auto element = [&html](std::string_view open, std::string_view content, std::string_view close) {
    html += open;
    AppendHtmlEscaped(html, content);
    html += close;
  };
  // Counts the plots within this variant from 1. Together with index this gives ids such as
  // plot0-1 and plot0-2, which do not repeat across variants as long as each has its own index.
  int plots = 0;
  element("<section class=\"variant\"><h1>", key.title, "</h1>\n");
  for (const KeyBlock& block : key.blocks) {
    switch (block.kind) {
      case KeyBlock::Kind::Heading:
        element("<h2>", block.text, "</h2>\n");
        break;
      case KeyBlock::Kind::Text:
        element("<p>", block.text, "</p>\n");
        break;
      case KeyBlock::Kind::Printed:
        element("<pre class=\"printed\">", block.text, "</pre>\n");
        break;
      case KeyBlock::Kind::Table:
        AppendTableHtml(html, block.table);
        break;
      case KeyBlock::Kind::Answers:
        html += "<table class=\"answers\">";
        for (const KeyAnswer& a : block.answers) {
          element("<tr><td>", a.label, "</td><td class=\"v\">");
          // Continues the row opened by the call before it, hence the empty open part: label and
          // value are two cells, and each is escaped on its own.
          element("", AnswerText(a.value), "</td></tr>");
        }
        html += "</table>\n";
        break;
      case KeyBlock::Kind::Plot:
        AppendPlotSvg(html, block.plot, "plot" + std::to_string(index) + "-" + std::to_string(++plots));
        html += '\n';
        break;
    }
  }
  html += "</section>\n";
}

nlohmann::json VariantJson(const VariantKey& key) {
  // A key without faculty and group is identified by its number alone. Otherwise an object holds
  // the three parts, with the variant cast so that it is written as an integer.
  if (!key.facultyGroup) return key.variant;
  return {{"faculty", key.facultyGroup->first},
          {"group", key.facultyGroup->second},
          {"variant", static_cast<std::int16_t>(key.variant)}};
}

nlohmann::json JsonOf(const VariantKey& key) {
  using nlohmann::json;
  {
    json blocks = json::array();
    for (const KeyBlock& block : key.blocks) {
      switch (block.kind) {
        case KeyBlock::Kind::Heading:
          blocks.push_back({{"kind", "heading"}, {"text", block.text}});
          break;
        case KeyBlock::Kind::Text:
          blocks.push_back({{"kind", "text"}, {"text", block.text}});
          break;
        case KeyBlock::Kind::Printed: {
          // Splits the screen at its line ends: "ab\ncd\n" gives "ab" and "cd", with no empty line
          // after the last newline. A line is taken when its newline is found, so the block's text
          // has to end with one.
          json lines = json::array();
          std::size_t start = 0;
          for (std::size_t end; (end = block.text.find('\n', start)) != std::string::npos; start = end + 1) {
            lines.push_back(block.text.substr(start, end - start));
          }
          blocks.push_back({{"kind", "printed"}, {"lines", lines}});
          break;
        }
        case KeyBlock::Kind::Table: {
          // The table's own object gets the kind added, so a reader can tell the blocks apart by
          // the same field as the others.
          json table = TableJson(block.table);
          table["kind"] = "table";
          blocks.push_back(std::move(table));
          break;
        }
        case KeyBlock::Kind::Answers: {
          json answers = json::array();
          for (const KeyAnswer& a : block.answers) answers.push_back({{"label", a.label}, {"value", CellJson(a.value)}});
          blocks.push_back({{"kind", "answers"}, {"answers", answers}});
          break;
        }
        case KeyBlock::Kind::Plot: {
          // Writes the data of the plot: name, style and points of each series, each point as an
          // [x, y] array. Colours are left out.
          json series = json::array();
          for (const PlotSeries& s : block.plot.series) {
            json points = json::array();
            for (const auto& [x, y] : s.points) points.push_back({x, y});
            series.push_back({{"name", s.name}, {"style", StyleName(s.style)}, {"points", points}});
          }
          blocks.push_back({{"kind", "plot"}, {"title", block.plot.title}, {"x_label", block.plot.xLabel},
                            {"y_label", block.plot.yLabel}, {"series", series}});
          break;
        }
      }
    }
    json ready = json::array();
    for (const ReadyRow& row : key.readyRows) {
      // plain and exact run in step with the row's columns: entry i of each list belongs to column
      // i.
      json plain = json::array(), exact = json::array();
      for (const TableCell& cell : row.values) {
        plain.push_back(ReadyCellText(cell, false));
        exact.push_back(ReadyCellText(cell, true));
      }
      ready.push_back({{"check", row.check}, {"columns", row.columns}, {"plain", plain}, {"exact", exact}});
    }
    return {{"variant", VariantJson(key)}, {"title", key.title}, {"blocks", blocks}, {"ready_rows", ready}};
  }
}

}  // namespace

// Plot points are for HTML and JSON, ready rows for JSON alone. This must agree with what the
// writers read: a writer that starts to use a part needs it switched on here, or it finds the part
// empty.
KeyContent KeyContentOf(KeyFormat format) {
  return {format != KeyFormat::Text, format == KeyFormat::Json};
}

// A program may have no rules function; that counts as an empty list.
std::vector<std::string> KeyRules(const LabProgram& program) {
  return program.keyRules ? program.keyRules() : std::vector<std::string>{};
}

std::string KeyHead(KeyFormat format, const LabProgram& program) {
  switch (format) {
    case KeyFormat::Text:
      return "";
    case KeyFormat::Html:
      return HtmlHead(program.name);
    case KeyFormat::Json: {
      nlohmann::json rules = nlohmann::json::array();
      for (const std::string& rule : KeyRules(program)) rules.push_back(Tr(rule));
      // Written by hand rather than dumped as one object, so that the variants array stays open
      // and pieces can be appended one at a time. dump quotes and escapes the name, and in the
      // rules the replace handler puts a replacement character for invalid UTF-8 instead of
      // throwing.
      return "{\"schema\": \"" + std::string(kKeySchema) + "\", \"program\": " + nlohmann::json(program.name).dump() +
             ",\n \"rules\": " + rules.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
             ",\n \"variants\": [\n";
    }
  }
  return "";
}

void AppendKeyPiece(std::string& out, KeyFormat format, const VariantKey& key, std::size_t index) {
  switch (format) {
    case KeyFormat::Text:
      return AppendTextPiece(out, key);
    case KeyFormat::Html:
      return AppendHtmlPiece(out, key, index);
    case KeyFormat::Json:
      // The comma goes before every piece but the first, as JSON allows none after the last. Hence
      // the first piece must have index 0 and the others a larger one.
      if (index > 0) out += ",\n";
      out += JsonOf(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
      return;
  }
}

// The same piece as a string of its own, for a caller that does not append to one buffer; index
// means the same as in AppendKeyPiece.
std::string KeyPiece(KeyFormat format, const VariantKey& key, std::size_t index) {
  std::string piece;
  AppendKeyPiece(piece, format, key, index);
  return piece;
}

std::string KeyTail(KeyFormat format) {
  switch (format) {
    case KeyFormat::Text:
      return "";
    case KeyFormat::Html:
      return "</body></html>\n";
    case KeyFormat::Json:
      // Closes the variants array and the object that KeyHead opened.
      return "\n]}\n";
  }
  return "";
}

// Without keys the result is head and tail alone, which in JSON is a valid document with an empty
// variants array.
std::string KeyDocument(KeyFormat format, const LabProgram& program, const std::vector<VariantKey>& keys) {
  std::string document = KeyHead(format, program);
  for (std::size_t i = 0; i < keys.size(); ++i) AppendKeyPiece(document, format, keys[i], i);
  return document + KeyTail(format);
}

}  // namespace labkit
