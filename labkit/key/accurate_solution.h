// odesolve's accurate solution: the equation as generated, integrated in double precision by
// the Dormand-Prince pair with step control and read off its dense output at the plot points.
#pragma once
#include <utility>
#include <vector>

#include "equation.h"

namespace labkit {

// The plot's intervals over [x0, xn]: 201 points.
inline constexpr int kPlotIntervals = 200;

struct AccurateSolution {
  std::vector<std::pair<double, double>> points;  // the plot points, as far as y is defined
  // y reached 0 before xn (a step crossed it, came to it, or could no longer keep the error
  // within the tolerance as the slope a2*x/y grows without bound): the points stop before it.
  bool reachesZero = false;
  int steps = 0;  // the accepted steps
};

AccurateSolution AccurateSolutionOf(const odesolve::Equation& e);

}  // namespace labkit
