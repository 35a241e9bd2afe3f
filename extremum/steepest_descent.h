// Steepest descent with the exact line search that a quadratic allows.
#pragma once
#include <array>
#include <string_view>
#include <vector>

#include "english_text.h"
#include "search_parameters.h"

namespace extremum {

inline constexpr std::string_view kSteepestDescentRule = frame::EnglishText(
    "Steepest descent: from the start point X(0), X(N+1) = X(N) - T*grad f(X(N)), with the exact "
    "line search of a quadratic, T = |grad f|^2 / (grad f' H grad f), H the matrix of second "
    "derivatives; the search stops at the first row with |grad f| < Eps, whose point is the answer.");

// One row of the table: the point, f and its gradient there, the gradient's length and the line
// search step T that leads to the next row (formed in the last row as well, and not used there).
struct SteepestDescentRow {
  int n = 0;
  Point x;
  double f = 0;
  Point gradient;
  double norm = 0;
  double t = 0;  // 0 where the gradient is 0
};

inline constexpr std::array<std::string_view, 8> kSteepestDescentColumns = {
    "N", "X1", "X2", "F", "dF/dX1", "dF/dX2", "|grad F|", "T"};

// The row of point x, numbered n: every other cell computed from x.
SteepestDescentRow SteepestDescentRowAt(const ShownFunction& f, int n, Point x);
// The next row from the previous row's point, gradient and step, as they stand in that row.
SteepestDescentRow SteepestDescentStep(const ShownFunction& f, const SteepestDescentRow& previous);

struct SteepestDescentRun {
  SearchOutcome outcome = SearchOutcome::Converged;
  std::vector<SteepestDescentRow> rows;  // the start row first
};

SteepestDescentRun SteepestDescent(const ShownFunction& f, const SearchParameters& parameters);
// The same search's outcome and last row alone.
SearchLast<SteepestDescentRow> SteepestDescentLast(const ShownFunction& f, const SearchParameters& parameters);

}  // namespace extremum
