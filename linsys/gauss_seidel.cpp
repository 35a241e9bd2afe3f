/*
 * Reorders the printed equations, then iterates until the change is small enough, a value stops
 * being finite or the bound is reached. GaussSeidel finds the order and hands the reordered system
 * to SeidelIteration, which appends rows made by SeidelStep from the last one. Every run keeps its
 * start row, even when no step could be taken.
 */
#include "gauss_seidel.h"

#include <algorithm>
#include <cmath>

namespace linsys {
namespace {

bool Finite(const Vector& x) {
  return std::all_of(x.begin(), x.end(), [](double value) { return std::isfinite(value); });
}

}  // namespace

// Largest coefficients in columns 2, 4, 1, 3 of equations 1 to 4 give the order {3, 1, 4, 2}. The
// search ends before the right-hand side, which must not compete.
std::optional<EquationOrder> DominantOrder(const Augmented& printed) {
  EquationOrder order{};
  for (std::size_t e = 0; e < kUnknowns; ++e) {
    const auto& row = printed[e];
    const auto largest = static_cast<std::size_t>(
        std::max_element(row.begin(), row.begin() + kUnknowns,
                         [](double a, double b) { return std::fabs(a) < std::fabs(b); }) -
        row.begin());
    // 0 marks a free place, as equations count from 1. Four equations without a clash therefore
    // fill all four places.
    if (order[largest] != 0) return std::nullopt;
    order[largest] = static_cast<int>(e + 1);
  }
  return order;
}

Augmented Reordered(const Augmented& printed, const EquationOrder& order) {
  Augmented system{};
  for (std::size_t i = 0; i < kUnknowns; ++i) system[i] = printed[static_cast<std::size_t>(order[i] - 1)];
  return system;
}

bool IsDiagonallyDominant(const Augmented& system) {
  for (std::size_t i = 0; i < kUnknowns; ++i) {
    double others = 0;
    for (std::size_t j = 0; j < kUnknowns; ++j) {
      if (j != i) others += std::fabs(system[i][j]);
    }
    // Negated so that a NaN coefficient also counts as not dominant.
    if (!(std::fabs(system[i][i]) > others)) return false;
  }
  return true;
}

std::string_view SeidelRemark(SeidelOutcome outcome) {
  switch (outcome) {
    case SeidelOutcome::Converged:
      return "";
    case SeidelOutcome::NoDominantOrder:
      return frame::EnglishText("no order of the equations makes the diagonal dominant");
    case SeidelOutcome::ZeroDiagonal:
      return frame::EnglishText("a zero diagonal coefficient: the iteration cannot be formed");
    case SeidelOutcome::Diverged:
      return frame::EnglishText("the iteration diverges");
    case SeidelOutcome::NoConvergence:
      return frame::EnglishText("no convergence within 1000 iterations");
  }
  return "";
}

std::optional<std::string> StartVectorFault(const Vector& start) {
  if (!Finite(start)) return std::string(frame::EnglishText("the start vector must be finite"));
  return std::nullopt;
}

double SeidelComponent(const Augmented& system, std::size_t i, const Vector& x) {
  double sum = system[i][kUnknowns];
  for (std::size_t j = 0; j < kUnknowns; ++j) {
    if (j != i) sum -= system[i][j] * x[j];
  }
  return sum / system[i][i];
}

SeidelRow SeidelStep(const Augmented& system, const SeidelRow& previous) {
  SeidelRow row;
  row.n = previous.n + 1;
  row.x = previous.x;  // components 1 to i-1 are replaced by the new ones as they come
  for (std::size_t i = 0; i < kUnknowns; ++i) {
    row.x[i] = SeidelComponent(system, i, row.x);
    row.change = std::max(row.change, std::fabs(row.x[i] - previous.x[i]));
  }
  return row;
}

SeidelRun SeidelIteration(const Augmented& system, const Vector& start, double eps) {
  static_assert(kMaxSeidelIterations == 1000, "the no-convergence remark and the rule name the bound");
  SeidelRun run;
  run.order = {1, 2, 3, 4};
  run.system = system;
  run.dominant = IsDiagonallyDominant(system);
  run.rows.push_back({0, start, 0});
  // Checked before the first step, because SeidelComponent divides by each of these.
  for (std::size_t i = 0; i < kUnknowns; ++i) {
    if (system[i][i] == 0) {
      run.outcome = SeidelOutcome::ZeroDiagonal;
      return run;
    }
  }
  for (;;) {
    const SeidelRow& last = run.rows.back();
    // Must come before the stopping test: std::max in SeidelStep keeps the old change when the new
    // one is NaN, so a row with NaN components could look converged.
    if (!Finite(last.x)) {
      run.outcome = SeidelOutcome::Diverged;
      return run;
    }
    // The start row's change is 0 and would pass the test at once without n > 0.
    if (last.n > 0 && last.change < eps) return run;
    if (last.n == kMaxSeidelIterations) {
      run.outcome = SeidelOutcome::NoConvergence;
      return run;
    }
    // Built completely before push_back, which may move the rows and leave `last` dangling.
    SeidelRow next = SeidelStep(system, last);
    run.rows.push_back(next);
  }
}

SeidelRun GaussSeidel(const Augmented& printed, const Vector& start, double eps) {
  const std::optional<EquationOrder> order = DominantOrder(printed);
  if (!order) {
    SeidelRun run;
    run.outcome = SeidelOutcome::NoDominantOrder;
    run.order = {1, 2, 3, 4};
    run.system = printed;
    run.rows.push_back({0, start, 0});
    return run;
  }
  SeidelRun run = SeidelIteration(Reordered(printed, *order), start, eps);
  // Replaces the 1 to 4 that SeidelIteration sets for a system it takes as given.
  run.order = *order;
  return run;
}

}  // namespace linsys
