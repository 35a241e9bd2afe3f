// The runs a student carries out under each table head of an assignment, and how many table
// rows each one fills, taken from the method tables of the program cores' runs.
#pragma once
#include <string>
#include <vector>

#include "sheets/sheet_program.h"

namespace labkit {

struct TableRun {
  std::string label;  // "n = 4", "корень 2"
  int rows = 0;       // the rows the run fills
  std::vector<std::string> columns;  // the head of the run's method table, which the screen's head cuts to its boxes
};

// For each open table head of the program's assignment, in screen order, its runs: odesolve's
// methods with n = 4 and n = 20; rootfind's methods for each root in ascending order from the
// key's start data, so that a sheet has the rows of the key's tables.
std::vector<std::vector<TableRun>> RunsUnderHeads(const LabProgram& program, const Assignment& assignment);

// The runs of the programs with open table heads, as their registry entries name them.
std::vector<std::vector<TableRun>> OdesolveSheetRuns(float v);  // both methods with n = 4 and n = 20
std::vector<std::vector<TableRun>> RootfindSheetRuns(float v);

}  // namespace labkit
