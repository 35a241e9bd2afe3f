// The blank tables of a sheet: the open table heads of the assignment screens, each repeated
// for every run the student carries out, with as many empty rows as the run needs and a few more.
#pragma once
#include <string>
#include <vector>

#include "sheets/sheet_program.h"

namespace labkit {

// Empty rows beyond what the run needs, for a student's corrections.
inline constexpr int kSpareRows = 3;

// A table head the assignment prints without rows below it: the box rows from its top line
// down to the line under the column names, cut from the screen at the head's columns (the
// leading blanks kept, so it stands where the screen has it), and the title above it.
struct TableHead {
  std::string title;
  std::vector<std::string> rows;
  int column = 0;  // the screen column (from 0) where the head starts
};

std::vector<TableHead> OpenTableHeads(const std::vector<ScreenPage>& screens);

// The lines of a blank table: its caption at the head's column (the head's title and the
// run, e.g. "Простой метод Эйлера, n = 4"), the head, the empty rows, the bottom line.
struct BlankTable {
  std::vector<std::string> lines;
  std::size_t firstEmptyRow = 0;  // the index in lines of the first empty row
  int column = 0;                 // the screen column where the head starts
};

// One table per run under each head, with the rows of the core's table of that run (its rows
// and closing row) and kSpareRows more: odesolve's heads for n = 4 and n = 20; rootfind's for
// each root from the key's start data.
std::vector<BlankTable> BlankTables(const LabProgram& program, const Assignment& assignment,
                                    const std::vector<ScreenPage>& screens);

}  // namespace labkit
