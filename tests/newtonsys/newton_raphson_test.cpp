/*
 * Runs Newton's method on the pair A x1^3 + B x2 = H, D x1 + G x2^3 = K and checks each stage.
 * Assignment numbers become shown coefficients, those feed the iteration, and its recorded rows
 * are compared with hand arithmetic, the stopping rule and a replay of single steps. A second test
 * covers starts and tolerances that end without a solution.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "newton_raphson.h"

namespace newtonsys {
namespace {

TEST(NewtonRaphsonTest, WorkedAssignmentsFromTheRecommendedStart) {
  const struct {
    std::int16_t kod, gp, nst;
    ShownSystem shown;
    std::size_t rows;
  } cases[] = {
      // Near (0.5, 0.5) the first two Jacobians are almost singular, so the first steps go far.
      {5, 12, 7, {1.1, 0.8167, 0.8983, 1.1633, 3.6407, 2.7941}, 17},
      {1, 45, 12, {-0.4, 1.4, -0.56, 1.28, 2.7427, 2.5529}, 6},
      {3, 21, 1, {0.6, 1.1167, 0.67, 1.2233, 3.1626, 2.5706}, 7},
      {9, 99, 30, {-1.4, 0.5, -0.7, 1.1, 3.3991, 4.6824}, 16},
  };
  for (const auto& c : cases) {
    const ShownSystem s = ShownSystemOf(ComputeCoefficients(c.kod, c.gp, c.nst));
    // Exact equality on purpose: the shown coefficient must be the very double that the
    // four-decimal literal gives, not merely close to it.
    EXPECT_EQ(s.A, c.shown.A);
    EXPECT_EQ(s.B, c.shown.B);
    EXPECT_EQ(s.D, c.shown.D);
    EXPECT_EQ(s.G, c.shown.G);
    EXPECT_EQ(s.H, c.shown.H);
    EXPECT_EQ(s.K, c.shown.K);
    const NewtonRun run = NewtonRaphson(s);
    ASSERT_EQ(run.outcome, NewtonOutcome::Converged) << c.nst;
    EXPECT_EQ(run.rows.size(), c.rows) << c.nst;
    // Row 0 by hand at (0.5, 0.5): x^3 = 1/8, 3x^2 = 3/4.
    const NewtonRow& first = run.rows.front();
    EXPECT_DOUBLE_EQ(first.f1, s.A / 8 + s.B / 2 - s.H);
    EXPECT_DOUBLE_EQ(first.f2, s.D / 2 + s.G / 8 - s.K);
    // For 5, 12, 7 this is 0.825 x 0.872475 - 0.8167 x 0.8983, about -0.014, hence the long first
    // steps.
    EXPECT_DOUBLE_EQ(first.det, 0.75 * s.A * 0.75 * s.G - s.B * s.D);
    // The steps solve J dx = -F.
    EXPECT_NEAR(0.75 * s.A * first.dx1 + s.B * first.dx2, -first.f1, 1e-12);
    EXPECT_NEAR(s.D * first.dx1 + 0.75 * s.G * first.dx2, -first.f2, 1e-12);
    const NewtonRow& last = run.rows.back();
    EXPECT_LT(std::fabs(last.dx1), kNewtonEps);
    EXPECT_LT(std::fabs(last.dx2), kNewtonEps);
    // One step of the row before must still reach the limit, so the run stopped at the first row
    // that met it.
    const NewtonRow& before = run.rows[run.rows.size() - 2];
    EXPECT_GE(std::max(std::fabs(before.dx1), std::fabs(before.dx2)), kNewtonEps);
    // Quadratic convergence: the solution satisfies the shown system far beyond 0.001.
    const NewtonRow atSolution = NewtonRowAt(s, 0, run.x1, run.x2);
    EXPECT_LT(std::fabs(atSolution.f1), 1e-5) << c.nst;
    EXPECT_LT(std::fabs(atSolution.f2), 1e-5) << c.nst;
    // Replaying a step from its recorded row must give the next row bit for bit, so NewtonStep and
    // the run have to share the same arithmetic.
    for (std::size_t k = 1; k < run.rows.size(); ++k) {
      const NewtonRow step = NewtonStep(s, run.rows[k - 1]);
      EXPECT_EQ(step.x1, run.rows[k].x1) << k;
      EXPECT_EQ(step.dx2, run.rows[k].dx2) << k;
    }
  }
}

TEST(NewtonRaphsonTest, StartsThatMakeTheMethodFailSaySo) {
  const ShownSystem s = ShownSystemOf(ComputeCoefficients(3, 21, 1));
  // x1 = 0 and D = 0 make the Jacobian singular.
  ShownSystem noD = s;
  noD.D = 0;
  const struct {
    ShownSystem system;
    double x1, x2;
    NewtonOutcome outcome;
    std::size_t rows;
  } cases[] = {
      {noD, 0, 0.5, NewtonOutcome::ZeroDeterminant, 1},
      {s, 1e200, 1e200, NewtonOutcome::Diverged, 1},
  };
  for (const auto& c : cases) {
    const NewtonRun run = NewtonRaphson(c.system, c.x1, c.x2);
    EXPECT_EQ(run.outcome, c.outcome);
    // The row where the run fails is kept too. Cubing 1e200 overflows a double, so the second
    // start already fails there.
    EXPECT_EQ(run.rows.size(), c.rows);
    EXPECT_FALSE(NewtonRemark(c.outcome).empty());
  }
  // Asking for more than the arithmetic can give: the steps never get below 1e-300.
  const NewtonRun tooFine = NewtonRaphson(s, 0.5, 0.5, 1e-300);
  EXPECT_EQ(tooFine.outcome, NewtonOutcome::NoConvergence);
  EXPECT_EQ(tooFine.rows.size(), std::size_t{kMaxNewtonIterations});
  EXPECT_TRUE(StartFault(NAN, 0).has_value());
  EXPECT_TRUE(StartFault(0, INFINITY).has_value());
  EXPECT_FALSE(StartFault(0.5, 0.5).has_value());
}

}  // namespace
}  // namespace newtonsys
