// Each checked program's grading of one row, through the program's own core.
#pragma once
#include "grade/grade_rows.h"
#include "grade/row_cells.h"

namespace labkit {

// Reads the row's answers (refusing cells into the row's errors) and, when all were read,
// fills `row` with the residuals, references and shares. Returns false for a refused row.
bool GradeProgramRow(CheckedProgram program, RowCells& cells, float variant, int coefficientColumns,
                     GradedRow& row);

}  // namespace labkit
