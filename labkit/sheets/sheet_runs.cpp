#include "sheets/sheet_runs.h"

#include <algorithm>

#include "cubic_task.h"
#include "equation.h"
#include "euler_table.h"
#include "key/key_programs.h"
#include "programs/run_tables.h"
#include "root_tables.h"

namespace labkit {
namespace {

// A table drawn up in full has a row for each step and the closing row with the final value.
// A careful student's run does not go on for ever: a run that fails gets at most this many
// rows, enough to show where it went wrong.
constexpr std::size_t kMostRowsOfAFailedRun = 10;

// A run that stops short has its method's remark as the table's note.
TableRun RunOf(std::string label, MethodTable table) {
  const std::size_t rows = table.rows.size();
  const int filled = static_cast<int>(table.notes.empty() ? rows : std::min(rows, kMostRowsOfAFailedRun));
  return {std::move(label), filled, std::move(table.columns)};
}

}  // namespace

std::vector<std::vector<TableRun>> OdesolveSheetRuns(float v) {
  const odesolve::Equation equation = odesolve::VariantOf(v);
  std::vector<std::vector<TableRun>> runs(2);
  for (const int steps : {4, 20}) {
    const std::string label = "n = " + std::to_string(steps);
    runs[0].push_back(RunOf(label, RunTable(odesolve::TabulateSimpleEuler(equation, steps))));
    runs[1].push_back(RunOf(label, RunTable(odesolve::TabulateModifiedEuler(equation, steps))));
  }
  return runs;
}

std::vector<std::vector<TableRun>> RootfindSheetRuns(float v) {
  const rootfind::CubicTask task = rootfind::VariantOf(v);
  std::array<float, 3> roots = task.roots;
  std::sort(roots.begin(), roots.end());
  std::vector<std::vector<TableRun>> runs(3);
  for (std::size_t i = 0; i < roots.size(); ++i) {
    const RootStart s = StartDataFor(task.cubic, task.roots, roots[i]);
    const std::string label = "корень " + std::to_string(i + 1);
    runs[0].push_back(RunOf(label, RunTable(rootfind::TabulateBisection(task.cubic, s.a, s.b))));
    runs[1].push_back(RunOf(label, RunTable(rootfind::TabulateTangents(task.cubic, s.t0))));
    runs[2].push_back(RunOf(label, RunTable(rootfind::TabulateSecants(task.cubic, s.s1, s.s2))));
  }
  return runs;
}

std::vector<std::vector<TableRun>> RunsUnderHeads(const LabProgram& program, const Assignment& assignment) {
  return program.sheetRuns ? program.sheetRuns(assignment.variant) : std::vector<std::vector<TableRun>>{};
}

}  // namespace labkit
