// The answer key of one variant as blocks in the order shown: headings, lines of text, method
// tables, answers, plots; and the rows ready for `labkit grade`. Built from the programs' cores;
// the renderers of key_render.h draw it as text, HTML or JSON.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "document/method_tables.h"

namespace labkit {

// A plot as polylines and marked points over a box of axes.
struct PlotSeries {
  enum class Style { Line, Dashed, Points };
  std::string name;
  Style style = Style::Line;
  std::string colour;  // an SVG colour
  std::vector<std::pair<double, double>> points;
};
struct Plot {
  std::string title, xLabel, yLabel;
  std::vector<PlotSeries> series;
  bool equalScales = false;  // one unit is as long on both axes (level lines keep their shape)
  bool legend = true;
};

// A named value: a single as the screens print it (and exactly in JSON), a double, a number.
struct KeyAnswer {
  std::string label;
  TableCell value;
};

struct KeyBlock {
  enum class Kind { Heading, Text, Printed, Table, Answers, Plot };
  Kind kind = Kind::Text;
  std::string text;  // Heading, Text; Printed: lines as the screen shows them
  MethodTable table;
  std::vector<KeyAnswer> answers;
  Plot plot;
};

// One check's answers as a row of `labkit grade`: the answer columns of its template in order,
// each a single (plain and exact forms), a whole number, or empty.
struct ReadyRow {
  std::string check;  // what the row is for: "root 1 (-2.1)", "degree 3"
  std::vector<std::string> columns;
  std::vector<TableCell> values;
};

// What a key document takes from a variant's key beyond its headings, texts, tables and answers:
// the points of its plots (the text key names each plot, the HTML key draws it) and the rows
// ready for `labkit grade` (the JSON key's). A key made for a document need not hold what the
// document does not take; the rest is the same.
struct KeyContent {
  bool plotPoints = true;
  bool readyRows = true;
};

struct VariantKey {
  std::string program;
  std::string title;  // "odesolve, variant 2"
  // The variant's numbers: a frame program's variant, or newtonsys's faculty, group and variant
  // (JSON: 2, or {"faculty":3,"group":21,"variant":5}).
  float variant = 0;
  std::optional<std::pair<std::int16_t, std::int16_t>> facultyGroup;
  std::vector<KeyBlock> blocks;
  std::vector<ReadyRow> readyRows;

  // The key of variant v of a frame program, titled "PROGRAM, variant V", with no blocks yet.
  static VariantKey Of(std::string program, float v);

  void Heading(std::string text);
  void Text(std::string text);
  void Printed(std::string lines);
  void Table(MethodTable table);
  void Answers(std::vector<KeyAnswer> answers);
  void Figure(Plot plot);
};

}  // namespace labkit
