// Gauss's method as the student carries it out: the augmented matrix after each elimination step,
// then back substitution.
#pragma once
#include <string_view>
#include <vector>

#include "english_text.h"
#include "shown_system.h"

namespace linsys {

inline constexpr std::string_view kGaussRule = frame::EnglishText(
    "Gauss: elimination without pivoting, the equations kept in their printed order. Step k "
    "(k = 1, 2, 3) subtracts m = a(i,k)/a(k,k) times row k from every row i > k of the augmented "
    "matrix [A | b], which then holds zeros below the diagonal in column k. Back substitution gives "
    "x4, x3, x2, x1 in turn; the determinant is the product of the diagonal. A zero pivot stops "
    "the method (the plain method has no row exchange).");

enum class GaussOutcome {
  Solved,
  ZeroPivot,  // a(k, k) is 0 at step k, or a(4, 4) is 0 after the last step: det = 0 or rows to exchange
};

// The remark a table shows in place of the solution (UTF-8); empty for a solved system.
std::string_view GaussRemark(GaussOutcome outcome);

// The matrix after step k (1 to 3) from the matrix before it. Needs a(k, k) != 0.
Augmented EliminationStep(const Augmented& before, int k);

struct GaussRun {
  GaussOutcome outcome = GaussOutcome::Solved;
  std::vector<Augmented> matrices;  // as printed, then after each step carried out
  int zeroPivotAt = 0;              // ZeroPivot: the row (1 to 4) of the zero pivot
  double determinant = 0;           // product of the diagonal of the last matrix (0 on a zero pivot)
  Vector solution{};                // Solved only
};

GaussRun Gauss(const Augmented& printed);

}  // namespace linsys
