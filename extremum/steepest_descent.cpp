/*
 * Walks downhill against the gradient of a quadratic. SteepestDescentRowAt computes a complete row
 * from a point, including the step length that SteepestDescentStep uses to reach the next point.
 * Search chains these through ContinueSearch until the gradient's length is below Eps or the
 * search fails, and serves both the full run and the one that keeps only the last row.
 */
#include "steepest_descent.h"

#include <cmath>

#include "search_loop.h"

namespace extremum {
namespace {

// The gradient needs no entry of its own: an infinite or NaN component makes norm, its hypot,
// non-finite too.
bool Finite(const SteepestDescentRow& row) { return AllFinite({row.x.x1, row.x.x2, row.f, row.norm, row.t}); }

}  // namespace

// For f = x1^2 + x2^2 at (3, 4) the gradient is (6, 8), its norm 10 and the curvature 200, so t =
// 100 / 200 = 0.5 and the next step lands on (0, 0).
SteepestDescentRow SteepestDescentRowAt(const ShownFunction& f, int n, Point x) {
  SteepestDescentRow row;
  row.n = n;
  row.x = x;
  row.f = f.Value(x);
  row.gradient = f.Gradient(x);
  row.norm = std::hypot(row.gradient.x1, row.gradient.x2);
  // The function is convex (its Hessian is positive definite), so the curvature along a
  // non-zero gradient is positive.
  if (row.norm != 0) row.t = row.norm * row.norm / f.Curvature(row.gradient);
  return row;
}

SteepestDescentRow SteepestDescentStep(const ShownFunction& f, const SteepestDescentRow& previous) {
  const Point next{previous.x.x1 - previous.t * previous.gradient.x1,
                   previous.x.x2 - previous.t * previous.gradient.x2};
  return SteepestDescentRowAt(f, previous.n + 1, next);
}

namespace {

template <class Rows>
SearchOutcome Search(const ShownFunction& f, const SearchParameters& parameters, Rows& rows) {
  rows.push_back(SteepestDescentRowAt(f, 0, parameters.start));
  return ContinueSearch(
      rows, [&](const SteepestDescentRow& last) { return SteepestDescentStep(f, last); },
      [&](const SteepestDescentRow& last) { return last.norm < parameters.eps; }, Finite);
}

}  // namespace

SteepestDescentRun SteepestDescent(const ShownFunction& f, const SearchParameters& parameters) {
  SteepestDescentRun run;
  run.outcome = Search(f, parameters, run.rows);
  return run;
}

SearchLast<SteepestDescentRow> SteepestDescentLast(const ShownFunction& f, const SearchParameters& parameters) {
  return LastOf<SteepestDescentRow>([&](auto& rows) { return Search(f, parameters, rows); });
}

}  // namespace extremum
