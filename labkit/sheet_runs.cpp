/*
 * Works out how many rows a student's tables need by solving the variant's task and running the
 * methods on it. The variant reseeds a generator, the generator draws the task, and each method's
 * table is then reduced to a label and a row count. The outer vector of a result has one entry per
 * method, the inner one an entry per run of that method. RootStartData supplies the starting
 * points for the root methods.
 */
#include "sheet_runs.h"

#include <algorithm>
#include <cmath>

#include "arithmetic.h"
#include "cubic_task.h"
#include "equation.h"
#include "euler_table.h"
#include "root_tables.h"
#include "variant_random.h"

namespace labkit {
namespace {

using frame::Extended;

// A table drawn up in full has a row for each step and the closing row with the final value.
// A careful student's run does not go on for ever: a run that fails gets at most this many
// rows, enough to show where it went wrong.
constexpr std::size_t kMostRowsOfAFailedRun = 10;

template <class Table>
int RowsOf(const Table& table, bool finished) {
  // The closing row counts as a row. A finished run of 25 rows keeps all 25, a failed one of 25 is
  // cut to 10, and a failed one of 7 keeps its 7.
  const std::size_t rows = table.rows.size() + (table.closing ? 1 : 0);
  return static_cast<int>(finished ? rows : std::min(rows, kMostRowsOfAFailedRun));
}

frame::VariantRandom Reseeded(float v) {
  frame::VariantRandom random;
  random(-v);  // the task loop's reseed
  return random;
}

// odesolve: both methods with n1 = 4 and n2 = 20 steps.
std::vector<std::vector<TableRun>> EulerRuns(float v) {
  frame::VariantRandom random = Reseeded(v);
  // The generator must come reseeded and otherwise unused, since the equation is drawn from its
  // state.
  const odesolve::Equation equation = odesolve::GenerateEquation(random, v);
  std::vector<std::vector<TableRun>> runs(2);
  for (const int steps : {4, 20}) {
    const std::string label = "n = " + std::to_string(steps);
    const auto simple = odesolve::TabulateSimpleEuler(equation, steps);
    const auto modified = odesolve::TabulateModifiedEuler(equation, steps);
    runs[0].push_back({label, RowsOf(simple, simple.outcome == odesolve::EulerOutcome::Finished)});
    runs[1].push_back({label, RowsOf(modified, modified.outcome == odesolve::EulerOutcome::Finished)});
  }
  return runs;
}

std::vector<std::vector<TableRun>> RootRuns(float v) {
  frame::VariantRandom random = Reseeded(v);
  const rootfind::CubicTask task = rootfind::GenerateCubic(random, v);
  const std::array<RootStart, 3> starts = RootStartData(task.roots, task.cubic);
  const auto converged = [](const auto& table) { return table.outcome == rootfind::Outcome::Converged; };
  std::vector<std::vector<TableRun>> runs(3);
  for (std::size_t i = 0; i < starts.size(); ++i) {
    const RootStart& s = starts[i];
    const std::string label = "корень " + std::to_string(i + 1);
    const auto bisection = rootfind::TabulateBisection(task.cubic, s.a, s.b);
    const auto tangents = rootfind::TabulateTangents(task.cubic, s.tangent);
    const auto secants = rootfind::TabulateSecants(task.cubic, s.near0, s.near1);
    runs[0].push_back({label, RowsOf(bisection, converged(bisection))});
    runs[1].push_back({label, RowsOf(tangents, converged(tangents))});
    runs[2].push_back({label, RowsOf(secants, converged(secants))});
  }
  return runs;
}

}  // namespace

std::array<RootStart, 3> RootStartData(const std::array<float, 3>& roots, const rootfind::Cubic& cubic) {
  std::array<float, 3> r = roots;
  std::sort(r.begin(), r.end());
  // Second derivative of a cubic with leading coefficient 1 and c3 before x^2, taken in extended
  // precision.
  const auto curvature = [&cubic](float x) { return 6 * static_cast<Extended>(x) + 2 * static_cast<Extended>(cubic.c3); };
  std::array<RootStart, 3> starts;
  for (std::size_t i = 0; i < 3; ++i) {
    RootStart& s = starts[i];
    // Neighbouring roots are parted at their midpoint, which is why they are sorted first. Roots
    // -3, 1 and 2 give the intervals -5 to -1, -1 to 1.5 and 1.5 to 5.
    s.a = i == 0 ? -5.0f : static_cast<float>((static_cast<Extended>(r[i - 1]) + r[i]) / 2);
    s.b = i == 2 ? 5.0f : static_cast<float>((static_cast<Extended>(r[i]) + r[i + 1]) / 2);
    // floor, not truncation, keeps near0 at or below a negative root as well. With a step of 0.5,
    // a root of -1.3 gives cell -3 and the points -1.5 and -1.
    const Extended cell = std::floor(static_cast<Extended>(r[i]) / kGridStep);
    s.near0 = static_cast<float>(cell * kGridStep);
    s.near1 = static_cast<float>((cell + 1) * kGridStep);
    // Newton's method favours a start where f and f'' have the same sign. near1 is tested for
    // that; if it fails, or the product is 0, near0 is taken without a test of its own.
    s.tangent = static_cast<Extended>(rootfind::F(cubic, s.near1)) * curvature(s.near1) > 0 ? s.near1 : s.near0;
  }
  return starts;
}

std::vector<std::vector<TableRun>> RunsUnderHeads(const SheetProgram& program, const Assignment& assignment) {
  if (program.name == "odesolve") return EulerRuns(assignment.variant);
  if (program.name == "rootfind") return RootRuns(assignment.variant);
  // For other programs the result is empty: no heads, and so no runs.
  return {};
}

}  // namespace labkit
