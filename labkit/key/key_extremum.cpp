// extremum's key: the minimum the check compares, and the assigned search's path over level lines.
#include <cmath>

#include "extremum_program.h"
#include "extremum_screens.h"
#include "programs/grade_layouts.h"
#include "key/key_programs.h"
#include "programs/printed_screen.h"
#include "programs/run_tables.h"
#include "programs/variant_list.h"
#include "residual.h"
#include "search_table.h"
#include "document/single_forms.h"
#include "language/texts.h"

namespace labkit {
namespace {

using extremum::Point;
using extremum::ShownFunction;

// Gives the translated name used in the heading, the table title and the plot title. The return
// after the switch covers a value outside the three enumerators.
std::string MethodName(extremum::SearchMethod method) {
  switch (method) {
    case extremum::SearchMethod::SteepestDescent: return Tr("steepest descent");
    case extremum::SearchMethod::Simplex: return Tr("simplex");
    case extremum::SearchMethod::HookeJeeves: return Tr("Hooke-Jeeves");
  }
  return "";
}

// Level lines f = f* + c of the quadratic, c spaced so that the outermost passes through the
// path's farthest point; each an ellipse along the eigenvectors of the Hessian.
std::vector<PlotSeries> LevelLines(const ShownFunction& f, const std::vector<Point>& path) {
  // a, b, d form the symmetric matrix of the quadratic part, half the Hessian, which is why k12 is
  // halved. The centre solves gradient = 0 by Cramer's rule, and det is the Hessian's determinant.
  // For k11 = 1, k22 = 2, k12 = 0, k1 = -2, k2 = -8, det is 8 and the centre (1, 2).
  const double a = f.k11, b = f.k12 / 2, d = f.k22;
  const double det = 4 * a * d - f.k12 * f.k12;
  const Point centre{(f.k12 * f.k2 - 2 * d * f.k1) / det, (f.k12 * f.k1 - 2 * a * f.k2) / det};
  const double fmin = f.Value(centre);
  double highest = 0;
  for (const Point& p : path) highest = std::max(highest, f.Value(p) - fmin);
  // Written as a negation so that NaN fails too. An empty path, or one that stays at the centre,
  // leaves highest at 0 and yields no lines.
  if (!(highest > 0) || !std::isfinite(highest)) return {};
  // The eigenvalues of the matrix are mean + spread and mean - spread: a = d = 2, b = 1 gives 3
  // and 1. As l1 is not below l2, testing l2 > 0 is enough to know that the level lines are
  // ellipses and the roots below are real.
  const double mean = (a + d) / 2, spread = std::sqrt((a - d) * (a - d) / 4 + b * b);
  const double l1 = mean + spread, l2 = mean - spread;
  if (!(l2 > 0)) return {};
  // The direction of the eigenvector of l1; e2, at a right angle to it, belongs to l2. For a = d =
  // 2, b = 1 it is half of 90 degrees, so e1 points along the diagonal.
  const double angle = 0.5 * std::atan2(2 * b, a - d);
  const Point e1{std::cos(angle), std::sin(angle)}, e2{-std::sin(angle), std::cos(angle)};
  std::vector<PlotSeries> lines;
  constexpr int kLevels = 6;
  for (int k = 1; k <= kLevels; ++k) {
    // The half axes grow with the root of c, so taking c proportional to k * k spaces the ellipses
    // evenly. k = 1 gives 1.1 * highest / 36 and k = 6 gives 1.1 * highest. The product starts
    // from a double, so there is no integer division.
    const double c = highest * (k * k) / (kLevels * kLevels) * 1.1;
    const double r1 = std::sqrt(c / l1), r2 = std::sqrt(c / l2);
    // Just the outermost line carries the name, so the six lines share one label.
    PlotSeries line{k == kLevels ? Tr("level lines f = f* + c") : "", PlotSeries::Style::Line, "#9bbbd9", {}};
    // i = 96 comes back to the point of i = 0, which closes the ellipse.
    for (int i = 0; i <= 96; ++i) {
      const double t = 2 * M_PI * i / 96;
      line.points.push_back({centre.x1 + r1 * std::cos(t) * e1.x1 + r2 * std::sin(t) * e2.x1,
                             centre.x2 + r1 * std::cos(t) * e1.x2 + r2 * std::sin(t) * e2.x2});
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace

VariantKey ExtremumKey(float v, const KeyContent& content) {
  const extremum::Variant variant = extremum::VariantOf(v);
  VariantKey key = VariantKey::Of("extremum", v);
  AddPrintedAssignment(key, WaitingScreens(extremum::Run, VariantText(v) + "\n", 1).front());

  key.Heading(Tr("What the check expects: the minimum"));
  // The same minimum feeds the answers, the ready row and the black point of the plot, so the
  // three agree.
  const extremum::Minimum& m = variant.reference;
  key.Answers({{"x1*", TableCell::Single(m.x1)}, {"x2*", TableCell::Single(m.x2)}, {"f*", TableCell::Single(m.f)}});
  if (content.readyRows) {
    key.readyRows.push_back({Tr("the minimum"), AnswerColumns(CheckedProgram::Extremum),
                             {TableCell::Single(m.x1), TableCell::Single(m.x2), TableCell::Single(m.f)}});
  }

  const extremum::SearchTable search = extremum::AssignedSearch(variant);
  key.Heading(Tr("The assigned method: {1}", MethodName(variant.method)));
  key.Text(Tr(search.rule));
  key.Text(Tr(extremum::kSearchArithmetic));
  key.Table(Titled(RunTable(search), Tr("The path of {1} from (0, 0)", MethodName(search.method))));
  // The end point and its residual are listed as answers just for a search that converged; for
  // another outcome the table of the path stands alone.
  if (search.outcome == extremum::SearchOutcome::Converged) {
    key.Answers({{Tr("end point x1"), TableCell::Single(search.end.x1)},
                 {Tr("end point x2"), TableCell::Single(search.end.x2)},
                 {Tr("f at the end point"), TableCell::Single(search.end.f)},
                 {Tr("the residual the check gives the end point"),
                  TableCell::Text(frame::ResidualText(extremum::EndResidual(variant, search)))}});
  }

  Plot plot{Tr("Level lines and the path of {1}", MethodName(variant.method)), "X1", "X2", {}, true, true};
  // The level lines need the path, which sets how far out they reach, so the search has to be done
  // first.
  if (content.plotPoints) {
    plot.series = LevelLines(extremum::ShownFunctionOf(variant.plane.k), search.path);
    PlotSeries path{Tr("path"), PlotSeries::Style::Line, "#d62728", {}};
    for (const Point& p : search.path) path.points.push_back({p.x1, p.x2});
    // Pushed as a copy because the same points are used again: first as a named line, then with
    // the name cleared as markers. The second push may move the series, being its last use.
    plot.series.push_back(path);
    path.name = "";
    path.style = PlotSeries::Style::Points;
    plot.series.push_back(std::move(path));
    plot.series.push_back({Tr("minimum"), PlotSeries::Style::Points, "#000000", {{m.x1, m.x2}}});
  }
  key.Figure(std::move(plot));
  return key;
}

}  // namespace labkit
