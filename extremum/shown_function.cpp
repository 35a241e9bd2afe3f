/*
 * Evaluates the quadratic, its gradient and its second derivative along a direction, and builds it
 * from a variant's coefficients either rounded as printed or as stored.
 */
#include "shown_function.h"

#include "shown_value.h"

namespace extremum {

double ShownFunction::Value(Point x) const {
  return k11 * x.x1 * x.x1 + k22 * x.x2 * x.x2 + k12 * x.x1 * x.x2 + k1 * x.x1 + k2 * x.x2 + k0;
}

Point ShownFunction::Gradient(Point x) const {
  return {2 * k11 * x.x1 + k12 * x.x2 + k1, 2 * k22 * x.x2 + k12 * x.x1 + k2};
}

// d is not normalised, so the result grows with its squared length: with k11 = k22 = 1 and k12 =
// 0, d = (3, 4) gives 18 + 32 = 50 and (6, 8) gives 200.
double ShownFunction::Curvature(Point d) const {
  return 2 * k11 * d.x1 * d.x1 + 2 * k12 * d.x1 * d.x2 + 2 * k22 * d.x2 * d.x2;
}

ShownFunction ShownFunctionOf(const Coefficients& k) {
  constexpr int kPrintedDecimals = 3;
  auto shown = [](float value) { return frame::ShownValue(value, kPrintedDecimals); };
  return {shown(k.k0), shown(k.k1), shown(k.k2), shown(k.k12), shown(k.k11), shown(k.k22)};
}

ShownFunction StoredFunctionOf(const Coefficients& k) { return {k.k0, k.k1, k.k2, k.k12, k.k11, k.k22}; }

}  // namespace extremum
