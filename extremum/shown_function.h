// The assignment's function as the student sees it: the six coefficients with the three decimals
// the screen prints, in double precision. The search methods work on this function.
#pragma once
#include "two_variable_problem.h"

namespace extremum {

struct Point {
  double x1 = 0, x2 = 0;
  bool operator==(const Point&) const = default;
};

struct ShownFunction {
  double k0 = 0, k1 = 0, k2 = 0, k12 = 0, k11 = 0, k22 = 0;

  double Value(Point x) const;
  // The partial derivatives at x.
  Point Gradient(Point x) const;
  // The second derivative along d: d' H d for the constant Hessian H of the quadratic.
  double Curvature(Point d) const;
};

// Each coefficient read from the screen: rounded half up to three decimals, as "##.###" shows it.
ShownFunction ShownFunctionOf(const Coefficients& k);
// The coefficients as the program stores them, its singles unrounded.
ShownFunction StoredFunctionOf(const Coefficients& k);

}  // namespace extremum
