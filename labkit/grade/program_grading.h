// Each checked program's grading of one row, through the program's own core.
#pragma once
#include <optional>

#include "grade/grade_rows.h"
#include "grade/row_cells.h"

namespace labkit {

// Reads the row's answers, refusing each bad cell into the row's errors (also where the variant,
// then nothing, was refused), and, when all were read, fills `row` with the residuals,
// references and shares. Returns false for a refused row.
bool GradeProgramRow(CheckedProgram program, RowCells& cells, std::optional<float> variant, int coefficientColumns,
                     GradedRow& row);

}  // namespace labkit
