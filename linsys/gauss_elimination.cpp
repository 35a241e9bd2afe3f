/*
 * Runs the elimination and keeps every matrix on the way, then substitutes back from the last one.
 * Gauss tests each pivot before EliminationStep or the back substitution divides by it; a zero
 * pivot returns early, leaving determinant and solution at zero.
 */
#include "gauss_elimination.h"

namespace linsys {

std::string_view GaussRemark(GaussOutcome outcome) {
  return outcome == GaussOutcome::ZeroPivot ? frame::EnglishText("zero pivot: the plain method stops") : "";
}

Augmented EliminationStep(const Augmented& before, int k) {
  Augmented after = before;
  const auto pivotRow = static_cast<std::size_t>(k - 1);
  for (std::size_t i = pivotRow + 1; i < kUnknowns; ++i) {
    const double m = before[i][pivotRow] / before[pivotRow][pivotRow];
    for (std::size_t j = 0; j <= kUnknowns; ++j) after[i][j] = before[i][j] - m * before[pivotRow][j];
    after[i][pivotRow] = 0;  // exactly, whatever the rounding of the subtraction
  }
  return after;
}

GaussRun Gauss(const Augmented& printed) {
  GaussRun run;
  run.matrices.push_back(printed);
  // One round more than there are steps: k = 4 only tests a(4, 4).
  for (int k = 1; k <= kUnknowns; ++k) {
    const Augmented& a = run.matrices.back();
    const auto d = static_cast<std::size_t>(k - 1);
    if (a[d][d] == 0) {
      run.outcome = GaussOutcome::ZeroPivot;
      run.zeroPivotAt = k;
      return run;
    }
    if (k < kUnknowns) {
      Augmented next = EliminationStep(a, k);
      // May move the matrices in memory, so `a` must not be used after this.
      run.matrices.push_back(next);
    }
  }
  const Augmented& u = run.matrices.back();
  run.determinant = 1;
  for (std::size_t d = 0; d < kUnknowns; ++d) run.determinant *= u[d][d];
  // The test decrements, so the body sees 3, 2, 1, 0 without an unsigned wrap.
  for (std::size_t i = kUnknowns; i-- > 0;) {
    double sum = u[i][kUnknowns];
    for (std::size_t j = i + 1; j < kUnknowns; ++j) sum -= u[i][j] * run.solution[j];
    run.solution[i] = sum / u[i][i];
  }
  return run;
}

}  // namespace linsys
