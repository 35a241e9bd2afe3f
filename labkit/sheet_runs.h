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
// roots in ascending order: the bisection interval from the midpoint towards the root below
// (or -5) to the midpoint towards the root above (or +5), so that it brackets this root alone;
// the tangent start at the end of that interval where f and f'' have the same sign, where
// the tangents close in on the root from one side; the two secant points at the interval's ends.
struct RootStart {
  float a = 0, b = 0, tangent = 0;
};
std::array<RootStart, 3> RootStartData(const std::array<float, 3>& roots, const rootfind::Cubic& cubic);

}  // namespace labkit
