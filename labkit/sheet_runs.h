// The runs a student carries out under each table head of an assignment, and how many table
// rows each one fills, taken from the program cores.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "cubic_task.h"
#include "sheet_program.h"

namespace labkit {

struct TableRun {
  std::string label;  // "n = 4", "корень 2"
  int rows = 0;       // the rows the run fills
};

// For each open table head of the program's assignment, in screen order, its runs.
std::vector<std::vector<TableRun>> RunsUnderHeads(const SheetProgram& program, const Assignment& assignment);

// Start data for one root of a rootfind cubic, as a careful student chooses them from the
// roots in ascending order. Bisection: from the midpoint towards the root below (or -5) to the
// midpoint towards the root above (or +5), an interval that brackets this root alone. The
// tangents and the secants start close to the root, where the student's table of f at steps of
// kGridStep changes sign: the secants at both ends of that step, the tangents at the end where
// f and f'' have the same sign, from where they close in on the root from one side.
inline constexpr float kGridStep = 0.1f;

struct RootStart {
  float a = 0, b = 0;          // bisection
  float near0 = 0, near1 = 0;  // the step of the table holding the root: the secant points
  float tangent = 0;
};
std::array<RootStart, 3> RootStartData(const std::array<float, 3>& roots, const rootfind::Cubic& cubic);

}  // namespace labkit
