// Each checked program's grading of one row, through the program's own core.
#pragma once
#include <array>
#include <memory>
#include <optional>

#include "cubic_task.h"
#include "euler_task.h"
#include "expdata_variant.h"
#include "extremum_variant.h"
#include "grade/grade_rows.h"
#include "grade/row_cells.h"

namespace labkit {

// What grading derives from a row's variant and the likely causes take up again, so that it is
// derived once a row: odesolve's equation and reference runs, rootfind's cubic, extremum's and
// expdata's variant.
struct VariantWork {
  odesolve::Equation equation;
  odesolve::ReferenceRuns runs;
  // Each reference run's Y a step before its end (simple4, simple20, modified4, modified20).
  std::array<std::optional<float>, 4> stepShort{};
  rootfind::Cubic cubic;
  std::optional<extremum::Variant> extremum;
  std::optional<expdata::ExpdataVariant> expdata;
};

// The work of an accepted variant. Grading keeps it in the row for each program but rootfind,
// whose cubic costs less to draw again than to keep: its causes derive it once a row.
std::shared_ptr<const VariantWork> DeriveWork(CheckedProgram program, float variant);

// Reads the row's answers, refusing each bad cell into the row's errors (also where the variant,
// then nothing, was refused), and, when all were read, fills `row` with the residuals,
// references and shares. Returns false for a refused row.
bool GradeProgramRow(CheckedProgram program, RowCells& cells, std::optional<float> variant, int coefficientColumns,
                     GradedRow& row);

}  // namespace labkit
