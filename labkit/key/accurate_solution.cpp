#include "key/accurate_solution.h"

#include <array>
#include <boost/numeric/odeint/stepper/generation.hpp>
#include <boost/numeric/odeint/stepper/runge_kutta_dopri5.hpp>
#include <cmath>

namespace labkit {
namespace {

using State = std::array<double, 1>;

// Per step, of |y| and absolutely: the plotted values stay far within 1E-8 of the largest
// plotted |y|, below the rounding of the 7 printed digits.
constexpr double kTolerance = 1e-12;
// A step count no solution that stays away from y = 0 comes near; beyond it the steps are
// shrinking towards a point where y reaches 0.
constexpr int kMostSteps = 100000;

}  // namespace

AccurateSolution AccurateSolutionOf(const odesolve::Equation& e) {
  namespace odeint = boost::numeric::odeint;
  const auto slope = [&e](const State& y, State& dydx, double x) {
    dydx[0] = e.a1 * y[0] + e.a2 * x / y[0] + e.a3 * x + e.a4;
  };
  const double x0 = e.x0;
  const double xn = e.xn;
  const auto plotX = [&](int i) { return i == kPlotIntervals ? xn : x0 + (xn - x0) * i / kPlotIntervals; };

  AccurateSolution run;
  run.points.push_back({x0, e.y0});
  auto stepper = odeint::make_dense_output(kTolerance, kTolerance, odeint::runge_kutta_dopri5<State>());
  stepper.initialize(State{e.y0}, x0, (xn - x0) / kPlotIntervals);
  try {
    for (int next = 1; next <= kPlotIntervals;) {
      if (run.steps == kMostSteps) {
        run.reachesZero = true;
        break;
      }
      // No step goes past xn, where the equation is not asked about.
      if (stepper.current_time() + stepper.current_time_step() > xn)
        stepper.initialize(stepper.current_state(), stepper.current_time(), xn - stepper.current_time());
      const double before = stepper.current_state()[0];
      const double reached = stepper.do_step(slope).second;
      ++run.steps;
      const double after = stepper.current_state()[0];
      if (!std::isfinite(after) || after == 0 || (after > 0) != (before > 0)) {
        run.reachesZero = true;
        break;
      }
      for (; next <= kPlotIntervals && plotX(next) <= reached; ++next) {
        State y;
        stepper.calc_state(plotX(next), y);
        run.points.push_back({plotX(next), y[0]});
      }
    }
  } catch (const odeint::step_adjustment_error&) {
    run.reachesZero = true;  // the step shrank without meeting the tolerance: y is reaching 0
  }
  return run;
}

}  // namespace labkit
