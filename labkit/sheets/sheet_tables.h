// The blank tables of a sheet, for the student to fill in by hand: one for each run under each
// table head of the assignment, with the method table's head in full and as many empty rows as
// the run needs and a few more.
#pragma once
#include <string>
#include <vector>

#include "sheets/sheet_program.h"

namespace labkit {

// Empty rows beyond what the run needs, for a student's corrections.
inline constexpr int kSpareRows = 3;

struct BlankTable {
  std::string caption;               // the method and the run: "Простой метод Эйлера, n = 4"
  std::vector<std::string> columns;  // the head, every name in full: "N", "X0", ..., "f(X2)"
  int rows = 0;                      // the empty rows
};

// One table per run under each head (odesolve's methods for n = 4 and n = 20; rootfind's for
// each root from the key's start data), each with the rows of the core's table of that run (its
// rows and closing row) and kSpareRows more. The other programs print no heads to fill in.
std::vector<BlankTable> BlankTables(const LabProgram& program, const Assignment& assignment);

// The table's lines in box characters for a text of `width` columns: the caption, the head, the
// empty rows and the bottom line. The value columns share what the head leaves of the width.
std::vector<std::string> BlankTableLines(const BlankTable& table, std::size_t width);

}  // namespace labkit
