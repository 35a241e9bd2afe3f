// expdata's key: task 1 with every outlier pass, task 2 with the fit of every degree.
#include <algorithm>
#include <array>
#include <cmath>

#include "expdata_program.h"
#include "expdata_variant.h"
#include "programs/grade_layouts.h"
#include "key/key_programs.h"
#include "polynomial_screens.h"
#include "programs/printed_screen.h"
#include "programs/variant_list.h"
#include "document/single_forms.h"
#include "language/texts.h"
#include "statistics_screens.h"

namespace labkit {
namespace {

// Degrees drawn in the plot: the low ones, which follow the data (high ones swing between points).
constexpr int kPlottedDegrees = 4;
// Each curve is drawn through this many points, evenly spaced from the first x to the last.
constexpr std::size_t kCurvePoints = 201;

// Makes one row per pass, the passes of each draw in order, with draws and passes both numbered
// from 1. A draw without passes adds no row, but it can still add a note.
MethodTable PassesTable(const expdata::StatisticsTask& task) {
  MethodTable table{Tr("Outlier passes (the reference listing)"),
                    {Tr("draw"), Tr("pass"), "n", "m", "D", "t", "k", Tr("u low"), Tr("u high"), Tr("excluded")}, {}, {}};
  for (std::size_t d = 0; d < task.draws.size(); ++d) {
    const expdata::SeriesDraw& draw = task.draws[d];
    for (std::size_t p = 0; p < draw.passes.size(); ++p) {
      const expdata::AnalysisPass& pass = draw.passes[p];
      // excludedPosition counts from 1, hence the - 1: position 3 reads values[2]. It is read just
      // when outlier is set; a pass that excluded nothing gets the word for none instead.
      table.rows.push_back(
          {TableCell::Whole(static_cast<long>(d + 1)), TableCell::Whole(static_cast<long>(p + 1)),
           TableCell::Whole(pass.count), TableCell::Single(pass.mean), TableCell::Single(pass.variance),
           TableCell::Single(pass.student), TableCell::Single(pass.criterion), TableCell::Single(pass.lowDeviation),
           TableCell::Single(pass.highDeviation),
           pass.outlier ? TableCell::Single(pass.values[static_cast<std::size_t>(pass.excludedPosition - 1)])
                        : TableCell::Text(Tr("none"))});
    }
    // The note uses d + 1, the same number as the draw column, so it can be matched to its rows.
    if (draw.catastrophe) {
      table.notes.push_back(Tr("Draw {1}: the exclusions left two values, so the series was drawn again.", d + 1));
    }
  }
  return table;
}

// Joins the values with ", " for the sentence that shows the series. The separator is left out
// while text is still empty, that is before the first value; an empty series gives an empty
// string.
std::string SeriesText(const std::vector<float>& values) {
  std::string text;
  for (float x : values) text += (text.empty() ? "" : ", ") + PlainText(x);
  return text;
}

}  // namespace

// Puts together what the program prints and what the check compares, all from the one variant of
// v. The sections are added to the key in reading order, so moving a call moves its section.
VariantKey ExpdataKey(float v, const KeyContent& content) {
  const expdata::ExpdataVariant variant = expdata::VariantOf(v);
  const expdata::StatisticsTask& task = variant.statistics;
  const expdata::ModelData& data = variant.model;
  VariantKey key = VariantKey::Of("expdata", v);

  // Two screens are asked for because both indices are used below: screens[0] for task 1 and
  // screens[1] for task 2.
  const std::vector<ScreenPage> screens = WaitingScreens(expdata::Run, VariantText(v) + "\n", 2);
  AddPrintedAssignment(key, screens[0], Tr("Task 1 as printed"));
  key.Text(Tr("The series: {1} (level P = {2}).", SeriesText(task.Shown()), PlainText(task.probability)));
  key.Table(PassesTable(task));
  key.Heading(Tr("What the check expects for task 1"));
  key.Answers({{Tr("m (mean)"), TableCell::Single(task.mean)},
               {Tr("D (variance)"), TableCell::Single(task.variance)},
               {Tr("left end of the interval"), TableCell::Single(task.left)},
               {Tr("right end of the interval"), TableCell::Single(task.right)}});

  AddPrintedAssignment(key, screens[1], Tr("Task 2 as printed"));
  MethodTable points{Tr("The data table"), {"i", "x", "f"}, {}, {}};
  // The model's x and f are matrices indexed from 1, so i serves both as the printed row number
  // and as the index.
  for (int i = 1; i <= data.size.points; ++i) {
    points.rows.push_back({TableCell::Whole(i), TableCell::Single(data.x(i, 1)), TableCell::Single(data.f(i, 1))});
  }
  key.Table(std::move(points));

  const int highest = expdata::HighestDegreeWithFreedom(data.size);
  MethodTable fits{Tr("What the check expects for task 2: the fit of each degree"), {Tr("degree")}, {}, {}};
  // A polynomial of degree n has n + 1 coefficients, so the highest degree sets the number of c
  // columns. With highest = 4 the columns are degree, c1 to c5, s2 and kappa, 8 in all.
  for (int j = 1; j <= highest + 1; ++j) fits.columns.push_back("c" + std::to_string(j));
  fits.columns.push_back("s2");
  fits.columns.push_back("kappa");
  Plot plot{Tr("The data and the fitted polynomials of degree 1 to {1}", std::min(highest, kPlottedDegrees)), "x", "f",
            {}, false, true};
  PlotSeries measured{Tr("data"), PlotSeries::Style::Points, "#000000", {}};
  // The start values lie beyond any single, so the first f replaces both. The range is gathered
  // even without plot points; the points themselves are stored just when the format draws them.
  double low = 1e300, high = -1e300;
  for (int i = 1; i <= data.size.points; ++i) {
    if (content.plotPoints) measured.points.push_back({data.x(i, 1), data.f(i, 1)});
    low = std::min<double>(low, data.f(i, 1));
    high = std::max<double>(high, data.f(i, 1));
  }
  static const char* const kColours[] = {"#1f77b4", "#d62728", "#2ca02c", "#9467bd"};
  // Half the range plus 1, so the margin stays positive even if all f are equal. For f from 2 to
  // 10 it is 8 * 0.5 + 1 = 5, and curves are held within -3 to 15.
  const double x0 = data.x(1, 1), xn = data.x(data.size.points, 1), margin = (high - low) * 0.5 + 1;
  std::array<double, kCurvePoints> xs;
  // i runs from 0 to 200 and is divided by 200, so the first abscissa is x(1) and the last
  // x(points). This takes the table's x to be in order.
  for (std::size_t i = 0; i < kCurvePoints; ++i) xs[i] = x0 + (xn - x0) * static_cast<double>(i) / (kCurvePoints - 1);
  const std::vector<expdata::ModelFit> allFits = expdata::FitModels(data, highest);
  for (int degree = 1; degree <= highest; ++degree) {
    // The fits start at degree 1, so degree d is at index d - 1.
    const expdata::ModelFit& fit = allFits[static_cast<std::size_t>(degree - 1)];
    std::vector<TableCell> row{TableCell::Whole(degree)};
    if (!fit.Defined()) {
      row.push_back(TableCell::Text(Tr(expdata::kFitUndefinedEnglish)));
      // The cells after the message are filled with blanks to the table's full width. The continue
      // then leaves out both the curve and the ready row, as there are no coefficients to use.
      row.resize(fits.columns.size());
      fits.rows.push_back(std::move(row));
      continue;
    }
    for (float c : fit.coefficients) row.push_back(TableCell::Single(c));
    // Blank cells fill the coefficients this degree lacks, so that s2 and kappa land in the last
    // two columns. With 8 columns, degree 2 has 1 + 3 cells here, is widened to 6, and the two
    // pushes make 8.
    row.resize(fits.columns.size() - 2);
    row.push_back(TableCell::Single(fit.residualVariance));
    row.push_back(TableCell::Single(fit.condition));
    fits.rows.push_back(std::move(row));

    // Names both the curve and the ready row. The curve takes a copy; the move comes at the end of
    // the pass, when nothing reads the label any more.
    std::string label = Tr("degree {1}", degree);
    if (content.plotPoints && degree <= kPlottedDegrees) {
      PlotSeries curve{label, PlotSeries::Style::Line, kColours[(degree - 1) % 4], {}};
      // Horner's scheme at every abscissa at once: a coefficient at a time over all of them.
      std::array<double, kCurvePoints> ys{};
      // j-- > 0 tests before it decrements, so the unsigned index runs from size - 1 down to 0
      // without wrapping. For coefficients {1, 2, 3} at x = 2, y goes 0, 3, 8, 17, which is 1 +
      // 2*2 + 3*4.
      for (std::size_t j = fit.coefficients.size(); j-- > 0;) {
        const double c = fit.coefficients[j];
        for (std::size_t i = 0; i < kCurvePoints; ++i) ys[i] = ys[i] * xs[i] + c;
      }
      curve.points.reserve(kCurvePoints);
      for (std::size_t i = 0; i < kCurvePoints; ++i) {
        // Holds a curve that swings far out to the band around the data, so it cannot stretch the
        // plot's range and flatten the points.
        curve.points.push_back({xs[i], std::clamp(ys[i], low - margin, high + margin)});
      }
      plot.series.push_back(std::move(curve));
    }
    // Tested after the curve is built, since a format may want plot points without ready rows.
    if (!content.readyRows) continue;
    std::vector<TableCell> ready{TableCell::Single(task.mean), TableCell::Single(task.variance),
                                 TableCell::Single(task.left), TableCell::Single(task.right), TableCell::Whole(degree)};
    // The cells must follow the order of AnswerColumns, which is told the number of coefficients.
    // For degree 2 there are 5 cells before them, 3 coefficients, then s2 and kappa: 10.
    for (float c : fit.coefficients) ready.push_back(TableCell::Single(c));
    ready.push_back(TableCell::Single(fit.residualVariance));
    ready.push_back(TableCell::Single(fit.condition));
    key.readyRows.push_back({std::move(label), AnswerColumns(CheckedProgram::Expdata, degree + 1), std::move(ready)});
  }
  key.Table(std::move(fits));
  key.Text(Tr("Coefficient cj belongs to x^(j-1). Degree N - 1 = {1} interpolates the table (s2 is taken as 0); the "
              "table lists the degrees 1 to N - 2.",
              data.size.points - 1));
  if (content.plotPoints) plot.series.push_back(std::move(measured));
  // The figure is added even when it has no series, because the text key still prints its title.
  key.Figure(std::move(plot));
  return key;
}

}  // namespace labkit
