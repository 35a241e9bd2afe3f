// Gauss's method and the Gauss-Seidel method on the systems as printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "field_format.h"
#include "gauss_elimination.h"
#include "gauss_seidel.h"

namespace linsys {
namespace {

Assignment AssignmentOf(float v) {
  frame::VariantRandom random;
  random(-v);
  return GenerateAssignment(random, v);
}

// Solution (1, -2, 3, 0.5); the multipliers of the first two steps are exact.
constexpr Augmented kGaussCase{{
    {2, 1, -1, 1, -2.5},
    {4, 3, 1, 2, 2},
    {-2, 2, 5, 1, 9.5},
    {6, 1, 2, 7, 13.5},
}};

// Solution (1, 2, -1, 0.5), dominant in this order.
constexpr Augmented kDominant{{
    {10, 1, -2, 1, 14.5},
    {1, 8, 1, -1, 15.5},
    {2, -1, 9, 1, -8.5},
    {1, 2, 1, 7, 7.5},
}};

TEST(GaussTest, EliminatesColumnByColumnAndSolves) {
  const GaussRun run = Gauss(kGaussCase);
  ASSERT_EQ(run.outcome, GaussOutcome::Solved);
  ASSERT_EQ(run.matrices.size(), 4u);
  EXPECT_EQ(run.matrices[0], kGaussCase);
  // Worked in fractions.
  const Augmented afterFirst{{{2, 1, -1, 1, -2.5}, {0, 1, 3, 0, 7}, {0, 3, 4, 2, 7}, {0, -2, 5, 4, 21}}};
  const Augmented afterSecond{{{2, 1, -1, 1, -2.5}, {0, 1, 3, 0, 7}, {0, 0, -5, 2, -14}, {0, 0, 11, 4, 35}}};
  EXPECT_EQ(run.matrices[1], afterFirst);
  EXPECT_EQ(run.matrices[2], afterSecond);
  EXPECT_EQ(run.matrices[3][3][2], 0);
  EXPECT_NEAR(run.matrices[3][3][3], 42.0 / 5, 1e-14);
  EXPECT_NEAR(run.matrices[3][3][4], 21.0 / 5, 1e-14);
  EXPECT_NEAR(run.determinant, -84, 1e-12);
  const Vector x{1, -2, 3, 0.5};
  for (std::size_t i = 0; i < kUnknowns; ++i) EXPECT_NEAR(run.solution[i], x[i], 1e-14) << i;
  // Each matrix is one step from the one before.
  for (int k = 1; k < 4; ++k) EXPECT_EQ(EliminationStep(run.matrices[k - 1], k), run.matrices[k]) << k;
}

TEST(GaussTest, AZeroPivotStopsThePlainMethod) {
  Augmented first = kGaussCase;
  first[0][0] = 0;
  // Row 2 becomes a multiple of row 1 in column 2 after step 1: the second pivot is 0.
  Augmented second = kGaussCase;
  second[1] = {4, 2, 1, 2, 2};
  // A singular matrix: the last row repeats the first.
  Augmented singular = kGaussCase;
  singular[3] = singular[0];
  const struct {
    Augmented system;
    int at;
  } cases[] = {{first, 1}, {second, 2}, {singular, 4}};
  for (const auto& c : cases) {
    const GaussRun run = Gauss(c.system);
    EXPECT_EQ(run.outcome, GaussOutcome::ZeroPivot) << c.at;
    EXPECT_EQ(run.zeroPivotAt, c.at);
    EXPECT_EQ(run.determinant, 0);
    EXPECT_EQ(run.matrices.size(), static_cast<std::size_t>(c.at));
    EXPECT_FALSE(GaussRemark(run.outcome).empty());
  }
}

TEST(GaussSeidelTest, ReordersThePrintedEquationsAndIterates) {
  // Printed as rows 3, 1, 4, 2 of the dominant system: no row is dominant where it stands.
  const Augmented printed{kDominant[2], kDominant[0], kDominant[3], kDominant[1]};
  EXPECT_FALSE(IsDiagonallyDominant(printed));
  const SeidelRun run = GaussSeidel(printed);
  ASSERT_EQ(run.outcome, SeidelOutcome::Converged);
  EXPECT_EQ(run.order, (EquationOrder{2, 4, 1, 3}));
  EXPECT_EQ(run.system, kDominant);
  EXPECT_TRUE(run.dominant);
  EXPECT_EQ(run.rows.front().x, (Vector{0, 0, 0, 0}));
  // The first iteration by hand: x1 = 1.45, x2 = (15.5 - 1.45)/8, and so on.
  const double x1 = 1.45, x2 = (15.5 - x1) / 8, x3 = (-8.5 - 2 * x1 + x2) / 9, x4 = (7.5 - x1 - 2 * x2 - x3) / 7;
  const Vector first{x1, x2, x3, x4};
  for (std::size_t i = 0; i < kUnknowns; ++i) EXPECT_DOUBLE_EQ(run.rows[1].x[i], first[i]) << i;
  const SeidelRow& last = run.rows.back();
  EXPECT_LT(last.change, kSeidelEps);
  EXPECT_GE(run.rows[run.rows.size() - 2].change, kSeidelEps);
  const Vector x{1, 2, -1, 0.5};
  for (std::size_t i = 0; i < kUnknowns; ++i) EXPECT_NEAR(last.x[i], x[i], kSeidelEps) << i;
  for (std::size_t k = 1; k < run.rows.size(); ++k) {
    const SeidelRow step = SeidelStep(run.system, run.rows[k - 1]);
    EXPECT_EQ(step.x, run.rows[k].x) << k;
    EXPECT_EQ(step.change, run.rows[k].change) << k;
  }
  // From a start vector of the student's choice the iteration reaches the same solution.
  const SeidelRun fromElsewhere = GaussSeidel(printed, {100, -50, 3, 7});
  ASSERT_EQ(fromElsewhere.outcome, SeidelOutcome::Converged);
  for (std::size_t i = 0; i < kUnknowns; ++i) EXPECT_NEAR(fromElsewhere.rows.back().x[i], x[i], kSeidelEps) << i;
}

TEST(GaussSeidelTest, SystemsItCannotSolveSaySo) {
  // Two equations have their largest coefficient at x1.
  Augmented clash = kDominant;
  clash[1][0] = 20;
  EXPECT_EQ(GaussSeidel(clash).outcome, SeidelOutcome::NoDominantOrder);
  Augmented zero = kDominant;
  zero[2][2] = 0;
  EXPECT_EQ(SeidelIteration(zero).outcome, SeidelOutcome::ZeroDiagonal);
  // The dominant system in the reverse order: the iteration runs away.
  const Augmented reversed{kDominant[3], kDominant[2], kDominant[1], kDominant[0]};
  const SeidelRun run = SeidelIteration(reversed);
  EXPECT_EQ(run.outcome, SeidelOutcome::Diverged);
  EXPECT_LE(run.rows.size(), std::size_t{kMaxSeidelIterations} + 1);
  EXPECT_TRUE(StartVectorFault({0, NAN, 0, 0}).has_value());
  EXPECT_FALSE(StartVectorFault({1, 2, 3, 4}).has_value());
  for (SeidelOutcome outcome : {SeidelOutcome::NoDominantOrder, SeidelOutcome::ZeroDiagonal, SeidelOutcome::Diverged,
                                SeidelOutcome::NoConvergence})
    EXPECT_FALSE(SeidelRemark(outcome).empty());
}

TEST(LinsysMethodsTest, ShownSystemsAreWhatTheFieldsPrint) {
  const char* patterns[] = {"###.##", "+##.##", "+##.##", "+##.##", "####.##"};
  for (int v = 1; v <= 100; ++v) {
    const Assignment a = AssignmentOf(static_cast<float>(v));
    const struct {
      const LinearSystem& system;
      RowOrder rows;
      Augmented shown;
    } systems[] = {{a.gauss, {1, 2, 3, 4}, ShownGaussSystem(a)}, {a.seidel, a.seidelRows, ShownSeidelSystem(a)}};
    for (const auto& s : systems) {
      for (std::size_t i = 0; i < kUnknowns; ++i) {
        for (std::size_t j = 0; j <= kUnknowns; ++j) {
          const int row = s.rows[i];
          const float stored = j < kUnknowns ? s.system.a(row, static_cast<int>(j + 1)) : s.system.b(row, 1);
          frame::FieldFormat field(patterns[j]);
          EXPECT_EQ(std::stod(field.Format(stored)), s.shown[i][j]) << v << " " << stored;
        }
      }
    }
  }
}

TEST(LinsysMethodsTest, PrintedSystemsOfVariant1) {
  const Assignment a = AssignmentOf(1);
  const Augmented gauss = ShownGaussSystem(a);
  EXPECT_EQ(gauss[0], (std::array<double, 5>{-4.64, -4.14, -3.36, -3.20, -0.91}));
  const Augmented seidel = ShownSeidelSystem(a);
  EXPECT_EQ(seidel[0], (std::array<double, 5>{0.24, 1.39, -5.45, 0.61, -14.69}));
  // The first printed equation, generated row 3, belongs in place 3.
  const SeidelRun run = GaussSeidel(seidel);
  EXPECT_EQ(run.order[2], 1);
}

// The smallest of |a(i, i)| - sum of the other |a(i, j)| over the generated rows.
double DominanceMargin(const LinearSystem& system) {
  double margin = INFINITY;
  for (int i = 1; i <= kUnknowns; ++i) {
    double row = std::fabs(system.a(i, i));
    for (int j = 1; j <= kUnknowns; ++j) {
      if (j != i) row -= std::fabs(system.a(i, j));
    }
    margin = std::min(margin, row);
  }
  return margin;
}

TEST(LinsysMethodsTest, PrintedRoundingCanTakeAwayStrictDominance) {
  const Assignment a = AssignmentOf(74);
  EXPECT_LT(DominanceMargin(a.seidel), 0.02);
  const SeidelRun run = GaussSeidel(ShownSeidelSystem(a));
  EXPECT_FALSE(run.dominant);
  EXPECT_EQ(run.outcome, SeidelOutcome::Converged);
}

TEST(LinsysMethodsTest, BothMethodsSolveASampleOfVariants) {
  for (int v = 1; v <= 100; ++v) {
    const Assignment a = AssignmentOf(static_cast<float>(v));
    const Augmented gaussSystem = ShownGaussSystem(a);
    const GaussRun gauss = Gauss(gaussSystem);
    ASSERT_EQ(gauss.outcome, GaussOutcome::Solved) << v;
    for (const auto& row : gaussSystem) {
      double residual = row[kUnknowns];
      for (std::size_t j = 0; j < kUnknowns; ++j) residual -= row[j] * gauss.solution[j];
      EXPECT_NEAR(residual, 0, 1e-9) << v;
    }

    const Augmented printed = ShownSeidelSystem(a);
    const SeidelRun seidel = GaussSeidel(printed);
    ASSERT_EQ(seidel.outcome, SeidelOutcome::Converged) << v;
    // Rounding four coefficients to two decimals moves a row's margin by at most 0.02: a row
    // generated with a smaller margin may print without strict dominance (variant 74).
    if (DominanceMargin(a.seidel) > 0.02) {
      EXPECT_TRUE(seidel.dominant) << v;
    }
    // Each printed equation goes back to the place of its generated row.
    for (std::size_t i = 0; i < kUnknowns; ++i)
      EXPECT_EQ(a.seidelRows[static_cast<std::size_t>(seidel.order[i] - 1)], static_cast<int>(i + 1)) << v;
    EXPECT_LT(seidel.rows.size(), 40u) << v;
    // The printed values solve to within their rounding of the generated solution.
    for (std::size_t i = 0; i < kUnknowns; ++i) EXPECT_NEAR(seidel.rows.back().x[i], a.seidel.x(static_cast<int>(i + 1), 1), 0.05) << v;
  }
}

}  // namespace
}  // namespace linsys
