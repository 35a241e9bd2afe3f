#include "sheet_runs.h"

#include <algorithm>

#include "arithmetic.h"
#include "cubic_task.h"
#include "root_checks.h"
#include "variant_random.h"

namespace labkit {
namespace {

using frame::Extended;

// odesolve: both methods with n1 = 4 and n2 = 20 steps; a run's table has a row for each point.
std::vector<std::vector<TableRun>> EulerRuns() {
  const std::vector<TableRun> runs{{"n = 4", 4 + 1}, {"n = 20", 20 + 1}};
  return {runs, runs};
}

// A careful student's run does not go on for ever; a run that fails gets a table of this
// many rows, enough to show where it went wrong.
constexpr int kMostRowsOfAFailedRun = 10;

int RowsOf(const rootfind::MethodRun& run) {
  if (run.outcome != rootfind::Outcome::Converged) return std::min(run.iterations, kMostRowsOfAFailedRun);
  return run.iterations;
}

std::vector<std::vector<TableRun>> RootRuns(float v) {
  frame::VariantRandom random;
  random(-v);  // the task loop's reseed
  const rootfind::CubicTask task = rootfind::GenerateCubic(random, v);
  const std::array<RootStart, 3> starts = RootStartData(task.roots, task.cubic);
  std::vector<std::vector<TableRun>> runs(3);
  for (std::size_t i = 0; i < starts.size(); ++i) {
    const RootStart& s = starts[i];
    const std::string label = "корень " + std::to_string(i + 1);
    runs[0].push_back({label, RowsOf(rootfind::Bisection(task.cubic, s.a, s.b))});
    runs[1].push_back({label, RowsOf(rootfind::Tangents(task.cubic, s.tangent))});
    runs[2].push_back({label, RowsOf(rootfind::Secants(task.cubic, s.a, s.b))});
  }
  return runs;
}

}  // namespace

std::array<RootStart, 3> RootStartData(const std::array<float, 3>& roots, const rootfind::Cubic& cubic) {
  std::array<float, 3> r = roots;
  std::sort(r.begin(), r.end());
  const auto curvature = [&cubic](float x) { return 6 * static_cast<Extended>(x) + 2 * static_cast<Extended>(cubic.c3); };
  std::array<RootStart, 3> starts;
  for (std::size_t i = 0; i < 3; ++i) {
    RootStart& s = starts[i];
    s.a = i == 0 ? -5.0f : static_cast<float>((static_cast<Extended>(r[i - 1]) + r[i]) / 2);
    s.b = i == 2 ? 5.0f : static_cast<float>((static_cast<Extended>(r[i]) + r[i + 1]) / 2);
    s.tangent = static_cast<Extended>(rootfind::F(cubic, s.b)) * curvature(s.b) > 0 ? s.b : s.a;
  }
  return starts;
}

std::vector<std::vector<TableRun>> RunsUnderHeads(const SheetProgram& program, const Assignment& assignment) {
  if (program.name == "odesolve") return EulerRuns();
  if (program.name == "rootfind") return RootRuns(assignment.variant);
  return {};
}

}  // namespace labkit
