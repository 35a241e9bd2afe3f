// The Gauss-Seidel method as the student carries it out: the printed equations reordered so that
// the diagonal dominates, then the iteration in that order.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "english_text.h"
#include "shown_system.h"

namespace linsys {

inline constexpr double kSeidelEps = 0.001;
// A strictly dominant system of the assignment needs a few dozen iterations at most.
inline constexpr int kMaxSeidelIterations = 1000;

inline constexpr std::string_view kSeidelRule = frame::EnglishText(
    "Gauss-Seidel: first each printed equation is moved to the place of its coefficient of largest "
    "magnitude, which makes the diagonal dominant (the rows were generated strictly dominant; a "
    "row generated with a margin below 0.02 may print only weakly dominant). Then, from the start vector (0, 0, 0, 0), "
    "iteration N+1 takes i = 1 to 4 in turn: x_i = (b_i - sum over j < i of a_ij x_j(N+1) - sum "
    "over j > i of a_ij x_j(N)) / a_ii. It stops at the first N with max |x_i(N) - x_i(N-1)| < "
    "0.001, whose vector is the solution; after 1000 iterations it has not converged.");

// Place i of the reordered system holds printed equation order[i] (1-based).
using EquationOrder = std::array<int, kUnknowns>;

// Each printed equation goes to the place of its coefficient of largest magnitude (the first of
// equal ones); nothing when two equations would take the same place.
std::optional<EquationOrder> DominantOrder(const Augmented& printed);
Augmented Reordered(const Augmented& printed, const EquationOrder& order);
// |a(i, i)| > the sum of the other |a(i, j)| in every row.
bool IsDiagonallyDominant(const Augmented& system);

enum class SeidelOutcome {
  Converged,
  NoDominantOrder,  // the largest coefficients do not name four different places
  ZeroDiagonal,     // a(i, i) = 0: the iteration cannot be formed
  Diverged,         // a component left the double range
  NoConvergence,    // the stopping test was not met within kMaxSeidelIterations
};

// The remark a table shows in place of the solution (UTF-8); empty for a converged run.
std::string_view SeidelRemark(SeidelOutcome outcome);

struct SeidelRow {
  int n = 0;
  Vector x{};
  double change = 0;  // max |x_i(N) - x_i(N-1)|; 0 in the start row
};

// Why a start vector cannot start the iteration (UTF-8, one line), or nothing when it can.
std::optional<std::string> StartVectorFault(const Vector& start);

// Component i (from 0) of an iteration: x_i = (b_i - sum over j != i of a_ij x_j) / a_ii, with x
// holding the new components before i and the previous ones from i on.
double SeidelComponent(const Augmented& system, std::size_t i, const Vector& x);

// Iteration N+1 from row N of the table, on a system in its iteration order.
SeidelRow SeidelStep(const Augmented& system, const SeidelRow& previous);

struct SeidelRun {
  SeidelOutcome outcome = SeidelOutcome::Converged;
  EquationOrder order{};   // NoDominantOrder: left as printed, 1 to 4
  Augmented system{};      // the system in the order iterated
  bool dominant = false;   // of that system
  std::vector<SeidelRow> rows;  // the start row first
};

// The iteration on the system in the order given (a student's own order, or the printed one).
SeidelRun SeidelIteration(const Augmented& system, const Vector& start = {}, double eps = kSeidelEps);
// The method: the printed system reordered by DominantOrder, then iterated.
SeidelRun GaussSeidel(const Augmented& printed, const Vector& start = {}, double eps = kSeidelEps);

}  // namespace linsys
