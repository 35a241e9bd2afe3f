/*
 * Writes the class's figures in two forms, an HTML page and a JSON object, each built up as one
 * string and returned whole. The page runs from a summary line through the tables of answers and
 * variants to the charts; Bars and NamedBars draw these as SVG and hand them to Figure for their
 * title. The JSON's layout is written by hand, so that each answer and variant has a line of its
 * own, while the JSON library forms the smaller pieces. Neither form computes a figure anew: both
 * read what ClassTally worked out.
 */
#include "grade/class_report.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "document/html_escaped.h"
#include "document/labkit_version.h"
#include "document/single_forms.h"
#include "io/json_text.h"
#include "language/texts.h"

namespace labkit {
namespace {

// Rounds to whole percents: 0.456 gives 46%.
std::string Percent(double share) {
  char text[16];
  std::snprintf(text, sizeof text, "%.0f%%", share * 100);
  return text;
}

// The charts' coordinates are written with this and SVG wants a decimal point, so the C numeric
// locale must be one that writes a point.
std::string Fixed(double x, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, x);
  return text;
}

// The form is a plain function pointer, so a function with further parameters, such as Fixed,
// needs a wrapper like Discrimination.
std::string Optional(const std::optional<double>& x, std::string (*form)(double)) { return x ? form(*x) : "–"; }
std::string Discrimination(double x) { return Fixed(x, 2); }

// A chart with its title above it as text of the page, which wraps where the chart is narrow.
std::string Figure(const std::string& title, const std::string& svg) {
  // The title is escaped here and must come in plain; the svg goes in as it is, so its maker must
  // have escaped the texts in it.
  return "<figure class=\"chart\"><figcaption>" + HtmlEscaped(title) + "</figcaption>" + svg + "</figure>";
}

// A bar chart: one bar per count, its label under it; with one label more than bars, the labels
// stand at the bars' edges (the bounds of the bins).
std::string Bars(const std::string& title, const std::vector<std::string>& labels, const std::vector<int>& counts) {
  // Units of the viewBox, which the style scales to the figure's width. Bars stand on y = 100 and
  // rise at most 86, which leaves 14 above for the count and 30 below for the labels.
  constexpr int kWidth = 360, kHeight = 130, kBase = 100, kTop = 14;
  // The tallest bar sets the scale. At least 1, so that counts of 0 throughout do not divide by 0;
  // the list itself must not be empty, as its largest element is read.
  const int most = std::max(1, *std::max_element(counts.begin(), counts.end()));
  // A margin of 10 on either side leaves 340 for the bars: 34 each for the 10 bins of the totals.
  const double step = static_cast<double>(kWidth - 20) / static_cast<double>(counts.size());
  // The totals come with 11 bounds for 10 bins and so take the edges; the error decades have 11
  // labels for 11 bars, each centred under its own.
  const bool atEdges = labels.size() == counts.size() + 1;
  std::string svg = "<svg class=\"chart\" viewBox=\"0 0 " + std::to_string(kWidth) + " " + std::to_string(kHeight) +
                    "\" role=\"img\" aria-label=\"" + HtmlEscaped(title) + "\">";
  svg += "<line x1=\"10\" y1=\"" + std::to_string(kBase) + "\" x2=\"" + std::to_string(kWidth - 10) + "\" y2=\"" +
         std::to_string(kBase) + "\" class=\"axis\"/>";
  for (std::size_t i = 0; i < counts.size(); ++i) {
    const double height = static_cast<double>(kBase - kTop) * counts[i] / most;
    const double x = 10 + step * static_cast<double>(i);
    // The hover text names the whole bin, such as 2–4, where the labels are bounds.
    const std::string bin = atEdges ? labels[i] + "–" + labels[i + 1] : labels[i];
    // SVG's y grows downward, so a bar's top is the base less its height. One unit is left free at
    // each side, which parts neighbours by 2.
    svg += "<rect x=\"" + Fixed(x + 1, 1) + "\" y=\"" + Fixed(kBase - height, 1) + "\" width=\"" + Fixed(step - 2, 1) +
           "\" height=\"" + Fixed(height, 1) + "\"><title>" + HtmlEscaped(bin) + ": " + std::to_string(counts[i]) +
           "</title></rect>";
    if (counts[i] > 0) {
      svg += "<text x=\"" + Fixed(x + step / 2, 1) + "\" y=\"" + Fixed(kBase - height - 3, 1) +
             "\" class=\"count\">" + std::to_string(counts[i]) + "</text>";
    }
  }
  // Runs over the labels, not the counts: at the edges the extra one lands at 10 + 340 = 350, the
  // end of the axis.
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const double x = 10 + step * static_cast<double>(i) + (atEdges ? 0 : step / 2);
    svg += "<text x=\"" + Fixed(x, 1) + "\" y=\"" + std::to_string(kBase + 14) + "\" class=\"label\">" +
           HtmlEscaped(labels[i]) + "</text>";
  }
  return Figure(title, svg + "</svg>");
}

// A bar chart of named counts: one row per name, the name left of its bar and the count after it.
std::string NamedBars(const std::string& title, const std::vector<std::string>& names, const std::vector<int>& counts) {
  // Names take the left 110 units and the longest bar 210; the 40 after it leave room for its
  // count.
  constexpr int kWidth = 360, kRow = 16, kTop = 6, kLabels = 110, kBar = kWidth - kLabels - 40;
  const int most = std::max(1, *std::max_element(counts.begin(), counts.end()));
  // The chart grows with its names: 5 of them make it 6 + 80 + 6 = 92 high.
  const int height = kTop + kRow * static_cast<int>(counts.size()) + 6;
  std::string svg = "<svg class=\"chart\" viewBox=\"0 0 " + std::to_string(kWidth) + " " + std::to_string(height) +
                    "\" role=\"img\" aria-label=\"" + HtmlEscaped(title) + "\">";
  svg += "<line x1=\"" + std::to_string(kLabels) + "\" y1=\"" + std::to_string(kTop - 2) + "\" x2=\"" +
         std::to_string(kLabels) + "\" y2=\"" + std::to_string(height - 4) + "\" class=\"axis\"/>";
  // names[i] belongs to counts[i], so there must be at least as many names as counts.
  for (std::size_t i = 0; i < counts.size(); ++i) {
    const int y = kTop + kRow * static_cast<int>(i);
    const double width = static_cast<double>(kBar) * counts[i] / most;
    svg += "<text x=\"" + std::to_string(kLabels - 4) + "\" y=\"" + std::to_string(y + 11) + "\" class=\"name\">" +
           HtmlEscaped(names[i]) + "</text>";
    svg += "<rect x=\"" + std::to_string(kLabels) + "\" y=\"" + std::to_string(y + 2) + "\" width=\"" + Fixed(width, 1) +
           "\" height=\"" + std::to_string(kRow - 4) + "\"><title>" + HtmlEscaped(names[i]) + ": " +
           std::to_string(counts[i]) + "</title></rect>";
    // A count of 0 is written too, unlike in Bars: its row has a name and would look unfinished
    // without a number.
    svg += "<text x=\"" + Fixed(kLabels + width + 3, 1) + "\" y=\"" + std::to_string(y + 11) + "\" class=\"value\">" +
           std::to_string(counts[i]) + "</text>";
  }
  return Figure(title, svg + "</svg>");
}

// One label for each place of errorDecades, in its order: the exact answers' 0, then the lower
// bound of each decade, E-8 to E+1.
std::vector<std::string> DecadeLabels() {
  std::vector<std::string> labels{"0"};
  for (int k = 0; k < kDecades; ++k) {
    const int exponent = kLowestDecade + k;
    // A negative exponent brings its own minus; the others get a plus, as in E+0.
    labels.push_back((exponent < 0 ? "E" : "E+") + std::to_string(exponent));
  }
  return labels;
}

// The bins' bounds, from 0 to the maximum.
std::vector<std::string> TotalLabels(double maximum) {
  std::vector<std::string> labels;
  // One bound more than bins, which is what makes Bars put them at the edges. Each is rounded to a
  // tenth: for a maximum of 7.25 the first bound after 0 is 0.725, shown as 0.7.
  for (int b = 0; b <= kTotalBins; ++b) labels.push_back(PointsText(std::round(maximum * b / kTotalBins * 10) / 10));
  return labels;
}

// The class names here must match those written by Figure, Bars, NamedBars and ClassReportHtml.
// Texts of a chart are centred on their x, which Bars counts on; .name and .value override that,
// so that in NamedBars names end before the axis and counts begin after the bar. At 82mm two
// charts fit side by side within the 180mm between the margins of an A4 page.
const char* kStyle =
    "@page { size: A4 portrait; margin: 15mm; }\n"
    "body { font-family: \"DejaVu Sans\", \"Liberation Sans\", sans-serif; font-size: 10pt; margin: 1em auto; "
    "max-width: 190mm; padding: 0 1em; color: #000; }\n"
    "h1 { font-size: 14pt; } h2 { font-size: 12pt; margin-top: 1.5em; }\n"
    ".table { overflow-x: auto; } table { border-collapse: collapse; }\n"
    "th, td { border: 0.3mm solid #888; padding: 0.2em 0.5em; text-align: right; white-space: nowrap; }\n"
    "th, td:first-child { white-space: normal; } th { vertical-align: bottom; }\n"
    "th:first-child, td:first-child { text-align: left; }\n"
    "tr.harder td { background: #fde2e2; font-weight: bold; }\n"
    ".charts { display: flex; flex-wrap: wrap; gap: 0.5em; }\n"
    "figure.chart { width: 82mm; max-width: 100%; margin: 0; break-inside: avoid; }\n"
    "figure.chart figcaption { font-size: 8.5pt; font-weight: bold; margin: 0.3em 0 0 0.3em; }\n"
    "svg.chart { display: block; width: 100%; height: auto; }\n"
    "svg.chart rect { fill: #4a7ab5; } svg.chart .axis { stroke: #000; stroke-width: 1; }\n"
    "svg.chart text { font-size: 9px; text-anchor: middle; }\n"
    "svg.chart .name { text-anchor: end; } svg.chart .value { text-anchor: start; }\n"
    "dl.causes { display: grid; grid-template-columns: max-content 1fr; gap: 0.1em 1em; }\n"
    "dl.causes dt { font-family: \"DejaVu Sans Mono\", monospace; } dl.causes dd { margin: 0; }\n"
    "footer { margin-top: 2em; font-size: 8pt; color: #444; }\n"
    "@media print { body { padding: 0; } h2 { break-after: avoid; } }\n";

}  // namespace

// The figures must come from a ClassTally: it fills totals and errorDecades, and Bars cannot draw
// an empty list.
std::string ClassReportHtml(const ClassFigures& f, int refusedRows, CheckedProgram program, const std::string& input) {
  const std::string title = Tr("Class report: {1}, {2}", NameOf(program), input);
  std::string html = "<!DOCTYPE html>\n<html lang=\"" + CurrentLanguage() + "\">\n<head>\n<meta charset=\"utf-8\">\n"
                     "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
                     HtmlEscaped(title) + "</title>\n<style>\n" + kStyle + "</style>\n</head>\n<body>\n";
  // The texts are escaped after their places are filled, so the input's name is escaped with them.
  // The bdi keeps the title's writing direction apart from that of the page around it.
  html += "<h1><bdi>" + HtmlEscaped(title) + "</bdi></h1>\n<p>" +
          HtmlEscaped(Tr("{1} rows graded, {2} refused; facility {3} of at most {4} points.", f.rows, refusedRows,
                         Percent(f.facility), PointsText(f.maximum))) +
          "</p>\n";

  html += "<h2>" + HtmlEscaped(Tr("Answers")) + "</h2>\n<div class=\"table\"><table>\n<thead><tr><th>" +
          HtmlEscaped(Tr("answer")) + "</th><th>" + HtmlEscaped(Tr("rows")) + "</th><th>" +
          HtmlEscaped(Tr("facility")) + "</th><th>" + HtmlEscaped(Tr("median error")) + "</th><th>" +
          HtmlEscaped(Tr("largest error")) + "</th><th>" + HtmlEscaped(Tr("discrimination")) +
          "</th></tr></thead>\n<tbody>\n";
  for (const AnswerFigures& a : f.answers) {
    // Relative is the usual kind and goes unmarked; an absolute error is marked, since its size
    // cannot be compared with the relative ones.
    html += "<tr><td>" + HtmlEscaped(a.column) + (a.kind == AnswerKind::Absolute ? " (" + Tr("absolute") + ")" : "") +
            "</td><td>" + std::to_string(a.rows) + "</td><td>" + Percent(a.facility) + "</td><td>" +
            Optional(a.medianError, ErrorFigure) + "</td><td>" + Optional(a.largestError, ErrorFigure) + "</td><td>" +
            Optional(a.discrimination, Discrimination) + "</td></tr>\n";
  }
  html += "</tbody></table></div>\n<p>" +
          HtmlEscaped(Tr("Facility: the share of an answer's points the rows earned. Discrimination: the correlation "
                         "of its points with the rest of the row's total.")) +
          "</p>\n";

  // The column of the far harder variants only where there is one.
  const bool harder = std::any_of(f.variants.begin(), f.variants.end(), [](const VariantFigures& v) { return v.farHarder; });
  html += "<h2>" + HtmlEscaped(Tr("Variants")) + "</h2>\n<div class=\"table\"><table>\n<thead><tr><th>" +
          HtmlEscaped(Tr("variant")) + "</th><th>" + HtmlEscaped(Tr("rows")) + "</th><th>" +
          HtmlEscaped(Tr("facility")) + "</th>" + (harder ? "<th>" + HtmlEscaped(Tr("difficulty")) + "</th>" : "") +
          "</tr></thead>\n<tbody>\n";
  for (const VariantFigures& v : f.variants) {
    // The extra cell depends on the same flag as its heading, and stays empty for the other
    // variants, so that rows and head have equally many cells.
    html += std::string(v.farHarder ? "<tr class=\"harder\">" : "<tr>") + "<td>" + VariantText(v.variant) + "</td><td>" +
            std::to_string(v.rows) + "</td><td>" + Percent(v.facility) + "</td>" +
            (harder ? "<td>" + (v.farHarder ? HtmlEscaped(Tr("far harder")) : "") + "</td>" : "") + "</tr>\n";
  }
  html += "</tbody></table></div>\n<p>" +
          HtmlEscaped(Tr("A variant with 2 rows or more is far harder when its facility is below half the median "
                         "facility of the variants.")) +
          "</p>\n";

  html += "<h2>" + HtmlEscaped(Tr("Histograms")) + "</h2>\n<div class=\"charts\">\n";
  html += Bars(Tr("Total points"), TotalLabels(f.maximum), f.totals) + "\n";
  for (const AnswerFigures& a : f.answers) {
    html += Bars(Tr("{1}: rows by error (log scale)", a.column), DecadeLabels(), a.errorDecades) + "\n";
  }
  // Without a single counted cause, both the chart and the list explaining the words are left out.
  const bool named = std::any_of(f.causes.begin(), f.causes.end(), [](int count) { return count > 0; });
  std::vector<std::string> causeNames;
  // Names are taken in the order of kCauses, the order in which f.causes holds the counts, so the
  // two lists pair by index.
  for (Cause cause : kCauses) causeNames.emplace_back(CauseWord(cause));
  if (named) {
    html += NamedBars(Tr("Answers by likely cause"), causeNames,
                      std::vector<int>(f.causes.begin(), f.causes.end())) +
            "\n";
  }
  html += "</div>\n";
  if (named) {
    html += "<dl class=\"causes\">\n";
    for (Cause cause : kCauses) {
      html += "<dt>" + std::string(CauseWord(cause)) + "</dt><dd>" + HtmlEscaped(CauseText(cause)) + "</dd>\n";
    }
    html += "</dl>\n";
  }
  html += "<footer>" + HtmlEscaped("labkit " + std::string(kVersion)) + "</footer>\n</body>\n</html>\n";
  return html;
}

// The text starts with its brace and has no line break at the end, so that it can follow a key
// directly; the inner lines are indented for that place.
std::string ClassFiguresJson(const ClassFigures& f) {
  using nlohmann::json;
  // A figure that could not be formed becomes null, which a reader can tell from a real 0.
  auto optional = [](const std::optional<double>& x) { return x ? json(*x) : json(nullptr); };
  std::string text = "{\n    \"rows\": " + std::to_string(f.rows) + ",\n    \"max_points\": ";
  AppendJsonNumber(text, f.maximum);
  text += ",\n    \"facility\": ";
  AppendJsonNumber(text, f.facility);
  text += ",\n    \"answers\": [";
  for (std::size_t i = 0; i < f.answers.size(); ++i) {
    const AnswerFigures& a = f.answers[i];
    // The library keeps an object's keys sorted, so they come out alphabetically and not in the
    // order given here.
    const json answer = {{"column", a.column},
                         {"error_kind", a.kind == AnswerKind::Absolute ? "absolute" : "relative"},
                         {"rows", a.rows},
                         {"facility", a.facility},
                         {"median_error", optional(a.medianError)},
                         {"largest_error", optional(a.largestError)},
                         {"discrimination", optional(a.discrimination)},
                         {"error_decades", a.errorDecades}};
    // The comma goes before each item but the first, as JSON allows none after the last.
    text += (i > 0 ? ",\n      " : "\n      ") + answer.dump();
  }
  // An empty list closes on the line it was opened on, as [].
  text += f.answers.empty() ? "],\n    \"variants\": [" : "\n    ],\n    \"variants\": [";
  // One line a variant: a class may have as many variants as rows.
  for (std::size_t i = 0; i < f.variants.size(); ++i) {
    const VariantFigures& v = f.variants[i];
    text += i > 0 ? ",\n      {\"variant\":" : "\n      {\"variant\":";
    AppendJsonNumber(text, static_cast<double>(v.variant));
    text += ",\"rows\":" + std::to_string(v.rows) + ",\"facility\":";
    AppendJsonNumber(text, v.facility);
    text += v.farHarder ? ",\"far_harder\":true}" : ",\"far_harder\":false}";
  }
  text += f.variants.empty() ? "],\n    \"totals\": " : "\n    ],\n    \"totals\": ";
  json causes = json::array();
  // Causes with a count of 0 are listed too, so the array has the same length and order for each
  // class.
  for (std::size_t c = 0; c < kCauses.size(); ++c) {
    causes.push_back({{"cause", CauseWord(kCauses[c])}, {"answers", f.causes[c]}});
  }
  // lowest_decade tells a reader where error_decades begins: at -8, place 1 starts at 1E-8 and
  // place 4 at 1E-5.
  text += json(f.totals).dump() + ",\n    \"causes\": " + causes.dump() +
          ",\n    \"lowest_decade\": " + std::to_string(kLowestDecade) + "\n  }";
  return text;
}

}  // namespace labkit
