// odesolve's accurate solution agrees with classical Runge-Kutta runs of fine steps to within
// 1E-8 of the largest plotted |y|, and stops where they find y reaching 0.
#include "key/accurate_solution.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "equation.h"

namespace labkit {
namespace {

odesolve::Equation EquationOf(int v) { return odesolve::VariantOf(static_cast<float>(v)); }

// Classical Runge-Kutta of order 4 with a fixed step, the plot points every steps/200 of them.
AccurateSolution RungeKutta(const odesolve::Equation& e, int steps) {
  const auto slope = [&e](double x, double y) { return e.a1 * y + e.a2 * x / y + e.a3 * x + e.a4; };
  AccurateSolution run;
  const double h = (double(e.xn) - e.x0) / steps;
  double y = e.y0;
  run.points.push_back({e.x0, y});
  for (int i = 0; i < steps; ++i) {
    const double x = e.x0 + i * h;
    const double k1 = slope(x, y);
    const double k2 = slope(x + h / 2, y + h / 2 * k1);
    const double k3 = slope(x + h / 2, y + h / 2 * k2);
    const double k4 = slope(x + h, y + h * k3);
    const double next = y + h / 6 * (k1 + 2 * k2 + 2 * k3 + k4);
    if (!std::isfinite(next) || next == 0 || (next > 0) != (y > 0)) {
      run.reachesZero = true;
      return run;
    }
    y = next;
    if ((i + 1) % (steps / kPlotIntervals) == 0) run.points.push_back({e.x0 + (i + 1) * h, y});
  }
  return run;
}

// The largest difference of the plotted values, as a share of the largest plotted |y|, or
// nothing where the two do not reach the same points. Where y reaches 0 its slope grows without
// bound: the last two points before it are not compared.
std::optional<double> Difference(const AccurateSolution& a, const AccurateSolution& b) {
  if (a.reachesZero != b.reachesZero) return std::nullopt;
  std::size_t common = std::min(a.points.size(), b.points.size());
  if (std::max(a.points.size(), b.points.size()) - common > (a.reachesZero ? 1 : 0)) return std::nullopt;
  if (a.reachesZero) common = common > 2 ? common - 2 : 0;
  double largest = 0;
  double difference = 0;
  for (std::size_t i = 0; i < common; ++i) {
    largest = std::max(largest, std::fabs(b.points[i].second));
    difference = std::max(difference, std::fabs(a.points[i].second - b.points[i].second));
  }
  return largest == 0 ? 0 : difference / largest;
}

// Wherever a classical run has settled (halving its step changes nothing beyond 1E-9), the
// accurate solution agrees with it.
TEST(AccurateSolution, AgreesWithSettledRungeKuttaRuns) {
  int compared = 0;
  int stopped = 0;
  constexpr int kVariants = 300;
  for (int v = 1; v <= kVariants; ++v) {
    const odesolve::Equation e = EquationOf(v);
    const AccurateSolution fine = RungeKutta(e, kPlotIntervals * 128);
    const auto settled = Difference(RungeKutta(e, kPlotIntervals * 64), fine);
    if (!settled || *settled > 1e-9) continue;
    ++compared;
    stopped += fine.reachesZero;
    const AccurateSolution accurate = AccurateSolutionOf(e);
    const auto difference = Difference(accurate, fine);
    ASSERT_TRUE(difference.has_value()) << "variant " << v;
    EXPECT_LE(*difference, 1e-8) << "variant " << v;
  }
  EXPECT_GT(compared, kVariants * 9 / 10);
  EXPECT_GT(stopped, 0);
}

// Variants where y starts near 0, or comes near it, so that a run of fixed steps settles only
// with steps far finer than the plot's: against 6,553,600 classical steps.
TEST(AccurateSolution, AgreesWhereYComesNearZero) {
  for (int v : {21, 144, 336, 620, 755}) {
    const odesolve::Equation e = EquationOf(v);
    const auto difference = Difference(AccurateSolutionOf(e), RungeKutta(e, kPlotIntervals * 32768));
    ASSERT_TRUE(difference.has_value()) << "variant " << v;
    EXPECT_LE(*difference, 1e-8) << "variant " << v;
  }
}

}  // namespace
}  // namespace labkit
