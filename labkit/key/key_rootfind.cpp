// rootfind's key: for each root, start data by the key's rule and the three methods' tables.
#include <algorithm>
#include <cmath>

#include "programs/grade_layouts.h"
#include "key/key_programs.h"
#include "programs/printed_screen.h"
#include "programs/run_tables.h"
#include "programs/variant_list.h"
#include "root_checks.h"
#include "rootfind_program.h"
#include "rootfind_screens.h"
#include "document/single_forms.h"
#include "language/texts.h"

namespace labkit {
namespace {

using rootfind::Cubic;

// Gives -1, 0 or 1, and 0 for a NaN as well, since both comparisons are then false.
int Sign(float x) { return (x > 0) - (x < 0); }

// Accepts [a, b] only when `root` lies strictly inside, no other root lies in it or on its ends,
// and f has opposite signs at the ends; otherwise returns nothing. `root` must be an exact element
// of `roots`, because the others are told apart by value.
std::optional<RootStart> Bracket(const Cubic& cubic, const std::array<float, 3>& roots, float root, float a, float b) {
  if (!(a < root && root < b)) return std::nullopt;
  for (float other : roots) {
    if (other != root && other >= a && other <= b) return std::nullopt;
  }
  const float fa = rootfind::F(cubic, a), fb = rootfind::F(cubic, b);
  // Signs are multiplied rather than values, so tiny values cannot underflow to zero. An end where
  // f is exactly 0 is refused too.
  if (Sign(fa) * Sign(fb) >= 0) return std::nullopt;
  RootStart start{a, b, 0, 0, 0};
  // True where f and its second derivative have the same sign; for a cubic x^3 + c3*x^2 + ... that
  // derivative is 6x + 2*c3.
  const auto fourier = [&](float x) { return frame::Ext(rootfind::F(cubic, x)) * (6 * frame::Ext(x) + 2 * cubic.c3) > 0; };
  const bool atA = fourier(a), atB = fourier(b);
  // If exactly one end meets the condition, it is taken. If both or neither do, the end with the
  // smaller |f| is: f(a) = -2 and f(b) = 0.5 give b, and a tie also gives b.
  const bool fromA = atA != atB ? atA : std::fabs(fa) < std::fabs(fb);
  start.t0 = fromA ? a : b;
  start.s1 = start.t0;
  start.s2 = fromA ? b : a;
  return start;
}

// The check's values of one method: row 3 (0 where the run has no row 3: the check then skips
// those terms, any value serves) and the final point.
void AddRunAnswers(const rootfind::MethodRun& run, bool tangent, const std::string& method,
                   std::vector<KeyAnswer>& answers, std::vector<TableCell>& ready) {
  // A run that did not converge adds its outcome in words and no cells to `ready`, which leaves
  // the row shorter than a full one.
  if (run.outcome != rootfind::Outcome::Converged) {
    answers.push_back({method, TableCell::Text(Tr(rootfind::OutcomeEnglish(run.outcome)))});
    return;
  }
  // The ready row needs a value in each column; the key says in words that it is not compared.
  const auto third = [&](float x) { return TableCell::Single(run.reachedThird ? x : 0.0f); };
  const auto shown = [&](float x) {
    return run.reachedThird ? TableCell::Single(x) : TableCell::Text(Tr("not compared: the run has no row 3, any value serves"));
  };
  // Cells go into `ready` by position, so the order of these pushes has to stay that of the
  // check's columns: row 3 first, f'(X) for tangents only, then the final point.
  answers.push_back({Tr("{1}, row 3: X", method), shown(run.thirdX)});
  answers.push_back({Tr("{1}, row 3: f(X)", method), shown(run.thirdFx)});
  ready.push_back(third(run.thirdX));
  ready.push_back(third(run.thirdFx));
  if (tangent) {
    answers.push_back({Tr("{1}, row 3: f'(X)", method), shown(run.thirdDfx)});
    ready.push_back(third(run.thirdDfx));
  }
  answers.push_back({Tr("{1}, final: X", method), TableCell::Single(run.x)});
  answers.push_back({Tr("{1}, final: f(X)", method), TableCell::Single(run.fx)});
  ready.push_back(TableCell::Single(run.x));
  ready.push_back(TableCell::Single(run.fx));
}

}  // namespace

// Tries grid intervals from width 1 down to 1/16 and returns the first that brackets the root and
// from which all three methods reach it. Failing that, it takes an interval of about 0.1 either
// side of the root rounded to tenths.
RootStart StartDataFor(const Cubic& cubic, const std::array<float, 3>& roots, float root) {
  // Every method run from the start data ends at this root (within twice the accuracy).
  const auto findsRoot = [&](const RootStart& s) {
    // The list is built before the loop starts, so all three runs are made even if the first one
    // fails.
    for (const rootfind::MethodRun& run : {rootfind::Bisection(cubic, s.a, s.b), rootfind::Tangents(cubic, s.t0),
                                           rootfind::Secants(cubic, s.s1, s.s2)}) {
      // Written as a negated <= so that a NaN result counts as a miss.
      if (run.outcome != rootfind::Outcome::Converged || !(std::fabs(frame::Ext(run.x) - root) <= 2 * rootfind::kEps)) {
        return false;
      }
    }
    return true;
  };
  // The steps are powers of two, which keeps the interval ends short binary fractions: root 1.3 at
  // step 1 gives [1, 2].
  for (float step : {1.0f, 0.5f, 0.25f, 0.125f, 0.0625f}) {
    const float a = std::floor(root / step) * step, b = a + step;
    // A root within a fiftieth of the step from an end is left to a finer grid. Root 2.004 is too
    // near 2 at steps 1, 0.5 and 0.25, but passes at 0.125 (0.004 against 0.0025), giving [2,
    // 2.125].
    if (root - a < step / 50 || b - root < step / 50) continue;
    const auto start = Bracket(cubic, roots, root, a, b);
    if (start && findsRoot(*start)) return *start;
  }
  // Root 2.004 rounds to 2.0 and gives about [1.9, 2.1]. This interval must still pass Bracket,
  // but the methods are not run to confirm it.
  const float tenth = static_cast<float>(std::round(frame::Ext(root) * 10) / 10);
  const float a = static_cast<float>(frame::Ext(tenth) - 0.1L), b = static_cast<float>(frame::Ext(tenth) + 0.1L);
  if (const auto start = Bracket(cubic, roots, root, a, b)) return *start;
  // The last resort meets none of Bracket's conditions for certain, so the callers have to cope
  // with equal signs at the ends and with runs that do not converge.
  return {a, b, b, b, a};
}

// Adds the start data, three tables and the answers for one root. The answers are read from the
// same tabulated runs as the tables, so the two cannot differ.
void AddRootMethods(VariantKey& key, const Cubic& cubic, const RootStart& s, const std::string& check) {
  key.Text(Tr("Start data: A = {1}, B = {2}; tangents from {3}; secants from {4} and {5}.", PlainText(s.a),
              PlainText(s.b), PlainText(s.t0), PlainText(s.s1), PlainText(s.s2)));
  const auto bisection = rootfind::TabulateBisection(cubic, s.a, s.b);
  const auto tangents = rootfind::TabulateTangents(cubic, s.t0);
  const auto secants = rootfind::TabulateSecants(cubic, s.s1, s.s2);
  key.Table(Titled(RunTable(bisection), Tr("Bisection method")));
  key.Table(Titled(RunTable(tangents), Tr("Tangent method")));
  key.Table(Titled(RunTable(secants), Tr("Secant method")));

  std::vector<KeyAnswer> answers;
  // Each method's start data precedes its results in the row: A, B, bisection, t0, tangents, s1,
  // s2, secants.
  std::vector<TableCell> ready{TableCell::Single(s.a), TableCell::Single(s.b)};
  const bool sameSign = rootfind::SameSignAtEnds(cubic, s.a, s.b);
  if (sameSign) {
    answers.push_back({Tr("bisection"), TableCell::Text(Tr(rootfind::kSameSignEnglish))});
  } else {
    AddRunAnswers(rootfind::MethodRunOf(bisection), false, Tr("bisection"), answers, ready);
  }
  ready.push_back(TableCell::Single(s.t0));
  AddRunAnswers(rootfind::MethodRunOf(tangents), true, Tr("tangents"), answers, ready);
  ready.push_back(TableCell::Single(s.s1));
  ready.push_back(TableCell::Single(s.s2));
  AddRunAnswers(rootfind::MethodRunOf(secants), false, Tr("secants"), answers, ready);
  key.Answers(std::move(answers));
  const std::vector<std::string> columns = AnswerColumns(CheckedProgram::Rootfind);
  // Three converged runs give 2 + 4 + 1 + 5 + 2 + 4 = 18 cells. The row is kept only if its length
  // matches the columns, since a missing cell would shift those after it.
  if (ready.size() == columns.size()) key.readyRows.push_back({check, columns, std::move(ready)});
}

VariantKey RootfindKey(float v, const KeyContent& content) {
  const rootfind::CubicTask task = rootfind::VariantOf(v);
  VariantKey key = VariantKey::Of("rootfind", v);
  AddPrintedAssignment(key, WaitingScreens(rootfind::Run, VariantText(v) + "\n", 1).front());
  std::array<float, 3> roots = task.roots;
  // Sorting a copy puts the outermost roots at indexes 0 and 2 for the plot range and numbers the
  // sections in ascending order.
  std::sort(roots.begin(), roots.end());
  key.Text(Tr("The three roots as drawn: {1}, {2}, {3}.", PlainText(roots[0]), PlainText(roots[1]), PlainText(roots[2])));

  Plot plot{Tr("y = f(x) with its roots"), "x", "y", {}, false, true};
  // Without plot points the figure is still added, with its title and no series, so the sequence
  // of blocks stays the same.
  if (content.plotPoints) {
    // One unit beyond the outer roots, held within -5.5 to 5.5: outer roots -2 and 5 give -3 to
    // 5.5.
    const double left = std::max(-5.5, roots[0] - 1.0), right = std::min(5.5, roots[2] + 1.0);
    PlotSeries curve{"f(x)", PlotSeries::Style::Line, "#1f77b4", {}};
    // 200 steps make 201 points, both ends included.
    for (int i = 0; i <= 200; ++i) {
      const float x = static_cast<float>(left + (right - left) * i / 200);
      curve.points.push_back({x, rootfind::F(task.cubic, x)});
    }
    plot.series.push_back(std::move(curve));
    plot.series.push_back({"y = 0", PlotSeries::Style::Dashed, "#888888", {{left, 0}, {right, 0}}});
    PlotSeries marks{Tr("roots"), PlotSeries::Style::Points, "#d62728", {}};
    for (float r : roots) marks.points.push_back({r, 0});
    plot.series.push_back(std::move(marks));
  }
  key.Figure(std::move(plot));

  for (std::size_t i = 0; i < 3; ++i) {
    const std::string name = Tr("root {1} ({2})", i + 1, PlainText(roots[i]));
    key.Heading(Tr("The three methods for {1}", name));
    // The same name heads the section and labels its ready row, which ties the two together.
    AddRootMethods(key, task.cubic, StartDataFor(task.cubic, task.roots, roots[i]), name);
  }
  return key;
}

}  // namespace labkit
