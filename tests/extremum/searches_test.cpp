/*
 * Runs three minimum searches on quadratic functions, first on two small ones worked by hand and
 * then on generated variants, and checks the rows they record. A search takes a function and
 * parameters and gives an outcome with its rows, row 0 being the start; a step function makes one
 * row from the row before. AssignedSearch and RunSearch give the same kind of result as a table,
 * and EndResidual scores the table's end point against the variant's reference. Default parameters
 * start at (0, 0) with a step or edge of 1 and an Eps of 0.1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "field_format.h"
#include "search_table.h"

namespace extremum {
namespace {

// (x1 - 1)^2 + (x2 - 2)^2: round, so one exact line search reaches the minimum.
constexpr ShownFunction kRound{5, -2, -4, 0, 1, 1};
// (x1 - 1)^2 + 2*(x2 - 1)^2: steepest descent zigzags, the error shrinking threefold per step.
constexpr ShownFunction kOblong{3, -2, -4, 0, 1, 2};

// Uses a new generator for each call, so the result depends on v alone and not on the tests run
// before. The call with the negated number is made only for its effect on the generator, as a
// negative argument of BASIC's RND reseeds it; it has to come before GenerateVariant draws from
// it.
Variant VariantNumber(int v) {
  frame::VariantRandom random;
  random(static_cast<float>(-v));
  return GenerateVariant(random, static_cast<float>(v));
}

TEST(SteepestDescentTest, OneExactLineSearchOnARoundBowl) {
  const SteepestDescentRun run = SteepestDescent(kRound, {});
  ASSERT_EQ(run.outcome, SearchOutcome::Converged);
  ASSERT_EQ(run.rows.size(), 2u);
  // At (0, 0) the gradient is (-2, -4), so a step of 0.5 against it lands on (1, 2) at once. The
  // second row exists because the stop is found from the gradient at the new point.
  EXPECT_DOUBLE_EQ(run.rows[0].t, 0.5);
  EXPECT_NEAR(run.rows[1].x.x1, 1, 1e-15);
  EXPECT_NEAR(run.rows[1].x.x2, 2, 1e-15);
  EXPECT_NEAR(run.rows[1].norm, 0, 1e-14);
}

TEST(SteepestDescentTest, ZigzagsToTheMinimumOfAnOblongBowl) {
  const SteepestDescentRun run = SteepestDescent(kOblong, {});
  ASSERT_EQ(run.outcome, SearchOutcome::Converged);
  // Worked by hand in fractions: T alternates between 5/18 and 5/12.
  const Point expected[] = {{0, 0}, {5.0 / 9, 10.0 / 9}, {25.0 / 27, 25.0 / 27}, {235.0 / 243, 245.0 / 243}};
  // A size mismatch has to end the test here, since the loop below indexes expected by the rows of
  // the run.
  ASSERT_EQ(run.rows.size(), std::size(expected));
  for (std::size_t k = 0; k < run.rows.size(); ++k) {
    EXPECT_NEAR(run.rows[k].x.x1, expected[k].x1, 1e-14) << k;
    EXPECT_NEAR(run.rows[k].x.x2, expected[k].x2, 1e-14) << k;
  }
  // The exact step is g*g / (g*H*g), with second derivatives 2 and 4. The gradient (-2, -4) gives
  // 20 / 72 = 5/18, and the next one, (-8/9, 4/9), gives 80 / 192 = 5/12.
  EXPECT_NEAR(run.rows[0].t, 5.0 / 18, 1e-15);
  EXPECT_NEAR(run.rows[1].t, 5.0 / 12, 1e-15);
  // These two lines pin the stopping rule to the norm of the gradient: it is about 0.33 at (25/27,
  // 25/27) and about 0.074 in the last row, the first below Eps = 0.1.
  EXPECT_GE(run.rows[2].norm, 0.1);
  EXPECT_LT(run.rows[3].norm, 0.1);
}

TEST(HookeJeevesTest, TwoPatternMovesThenHalvingsBelowEps) {
  const HookeJeevesRun run = HookeJeeves(kRound, {});
  ASSERT_EQ(run.outcome, SearchOutcome::Converged);
  using M = HookeJeevesMove;
  // A failed pattern move costs a row of its own, Return, before the step is halved. Four halvings
  // follow because 0.125 is still above Eps = 0.1 and 0.0625 is not.
  const M moves[] = {M::Start, M::Advance, M::Advance, M::Return, M::Halve, M::Halve, M::Halve, M::Halve};
  ASSERT_EQ(run.rows.size(), std::size(moves));
  for (std::size_t k = 0; k < run.rows.size(); ++k) EXPECT_EQ(run.rows[k].move, moves[k]) << k;
  // Exploring (0, 0) finds (1, 1); the pattern point (2, 2) explores to (1, 2); the pattern
  // point (1, 3) finds nothing below f(1, 2) = 0.
  EXPECT_EQ(run.rows[1].base, (Point{1, 1}));
  // The pattern point repeats the last move from the new base: 2*(1, 1) - (0, 0) = (2, 2), and
  // then 2*(1, 2) - (1, 1) = (1, 3).
  EXPECT_EQ(run.rows[1].next, (Point{2, 2}));
  EXPECT_EQ(run.rows[2].base, (Point{1, 2}));
  EXPECT_EQ(run.rows[2].next, (Point{1, 3}));
  // After a Return the next point is the base itself, so exploring starts again from the best
  // point known.
  EXPECT_EQ(run.rows[3].next, (Point{1, 2}));
  EXPECT_EQ(run.rows.back().base, (Point{1, 2}));
  EXPECT_EQ(run.rows.back().h, 0.0625);
}

TEST(SimplexTest, ReflectsAndHalvesItsEdgeDownToTheMinimum) {
  const SimplexRun run = Simplex(kRound, {});
  ASSERT_EQ(run.outcome, SearchOutcome::Converged);
  // The regular triangle of edge 1 at the origin.
  const SimplexRow& start = run.rows[0];
  // The modulo closes the triangle, so the sides compared are 0-1, 1-2 and 2-0.
  for (std::size_t k = 0; k < 3; ++k) {
    const Point& a = start.vertex[k];
    const Point& b = start.vertex[(k + 1) % 3];
    EXPECT_NEAR(std::hypot(a.x1 - b.x1, a.x2 - b.x2), 1, 1e-15);
  }
  // Worked by hand: three reflections, a reflection back onto a worse point halves the edge,
  // one more reflection, then halvings down to 0.0625.
  using M = SimplexMove;
  const M moves[] = {M::Start, M::Reflect, M::Reflect, M::Reflect, M::Shrink,
                     M::Reflect, M::Shrink, M::Shrink, M::Shrink};
  ASSERT_EQ(run.rows.size(), std::size(moves));
  for (std::size_t k = 0; k < run.rows.size(); ++k) EXPECT_EQ(run.rows[k].move, moves[k]) << k;
  EXPECT_EQ(run.rows.back().edge, 0.0625);
  // The search ends when the edge falls below Eps, not when it hits the minimum, so the best
  // vertex lies about 0.016 away from (1, 2).
  const Point best = BestVertex(run.rows.back());
  EXPECT_NEAR(best.x1, 0.98442, 1e-5);
  EXPECT_NEAR(best.x2, 2.00089, 1e-5);
}

// Compares with exact equality, which holds only as long as the loops and the step functions do
// the same arithmetic in the same order.
TEST(SearchStepTest, EveryRowOfEachLoopIsOneStepFromTheRowBefore) {
  const ShownFunction f = ShownFunctionOf(VariantNumber(2).plane.k);
  // The order is start point, Eps, step. All three differ from the defaults, so a step function
  // that fell back on a default would give other rows.
  const SearchParameters from{{0.5, -1}, 0.01, 0.7};
  const SteepestDescentRun steepest = SteepestDescent(f, from);
  for (std::size_t k = 1; k < steepest.rows.size(); ++k) {
    const SteepestDescentRow step = SteepestDescentStep(f, steepest.rows[k - 1]);
    EXPECT_EQ(step.x, steepest.rows[k].x) << k;
    EXPECT_EQ(step.t, steepest.rows[k].t) << k;
  }
  const HookeJeevesRun hooke = HookeJeeves(f, from);
  for (std::size_t k = 1; k < hooke.rows.size(); ++k) {
    const HookeJeevesRow step = HookeJeevesStep(f, hooke.rows[k - 1]);
    EXPECT_EQ(step.base, hooke.rows[k].base) << k;
    EXPECT_EQ(step.next, hooke.rows[k].next) << k;
    EXPECT_EQ(step.h, hooke.rows[k].h) << k;
  }
  const SimplexRun simplex = Simplex(f, from);
  for (std::size_t k = 1; k < simplex.rows.size(); ++k) {
    const SimplexRow step = SimplexStep(f, simplex.rows[k - 1]);
    EXPECT_EQ(step.vertex, simplex.rows[k].vertex) << k;
    EXPECT_EQ(step.edge, simplex.rows[k].edge) << k;
  }
  // A step from a student's own row goes on from the values written there.
  SteepestDescentRow written = steepest.rows[0];
  // The T of a row is the step that leads away from it, so changing it in row 0 moves the point of
  // the next row: x1 becomes 0.5 - 0.25 times the gradient stored in row 0.
  written.t = 0.25;
  const SteepestDescentRow next = SteepestDescentStep(f, written);
  EXPECT_DOUBLE_EQ(next.x.x1, 0.5 - 0.25 * written.gradient.x1);
}

TEST(SearchTableTest, ShownFunctionTakesTheCoefficientsAsPrinted) {
  // Variant 1 prints 1.701, 0.756, 1.134, 2.851, -1.900 and 7.204.
  const ShownFunction f = ShownFunctionOf(VariantNumber(1).plane.k);
  // The values are doubles nearest to the printed decimals. The generated single widened to a
  // double would not equal 1.701, so the coefficients must have been rounded to three places
  // first.
  EXPECT_EQ(f.k11, 1.701);
  EXPECT_EQ(f.k22, 0.756);
  EXPECT_EQ(f.k12, 1.134);
  EXPECT_EQ(f.k1, 2.851);
  EXPECT_EQ(f.k2, -1.900);
  EXPECT_EQ(f.k0, 7.204);
}

// Goes through the text of the screen and back, so the function searched cannot drift away from
// the function the student reads.
TEST(SearchTableTest, ShownFunctionIsWhatTheFieldsPrint) {
  for (int v = 1; v <= 300; ++v) {
    const Coefficients k = VariantNumber(v).plane.k;
    const ShownFunction f = ShownFunctionOf(k);
    const std::pair<float, double> pairs[] = {{k.k0, f.k0}, {k.k1, f.k1}, {k.k2, f.k2},
                                              {k.k12, f.k12}, {k.k11, f.k11}, {k.k22, f.k22}};
    // The screen prints a sign, then the magnitude through the pattern.
    for (const auto& [stored, shown] : pairs) {
      frame::FieldFormat field("##.###");
      // std::stod skips the blank that pads a short number in the field.
      const double magnitude = std::stod(field.Format(std::fabs(stored)));
      // The sign is taken from the stored single, as the field only ever sees the magnitude: -1.9
      // is formatted as 1.900, read back and negated.
      EXPECT_EQ(stored < 0 ? -magnitude : magnitude, shown) << v << " " << stored;
    }
  }
}

TEST(SearchTableTest, AssignedSearchesOfWorkedVariants) {
  struct Case {
    int v;
    SearchMethod method;
    std::size_t rows;
    float residual;  // of the end point typed into the check
  };
  // Each search stops at its own test on Eps, so its end point, typed into the check, does not
  // score 0.
  const Case cases[] = {
      {1, SearchMethod::SteepestDescent, 7, 3.3114f},
      {2, SearchMethod::Simplex, 16, 0.19955f},
      {3, SearchMethod::HookeJeeves, 12, 1.3341f},
  };
  // The row counts and residuals pin the whole chain from the seed to the score, so a change in
  // the generator, the rounding or a stopping rule shows up here.
  for (const Case& c : cases) {
    const Variant variant = VariantNumber(c.v);
    const SearchTable table = AssignedSearch(variant);
    ASSERT_EQ(table.outcome, SearchOutcome::Converged) << c.v;
    EXPECT_EQ(table.method, c.method) << c.v;
    EXPECT_EQ(table.rule, MethodRule(c.method)) << c.v;
    EXPECT_EQ(table.cells.size(), c.rows) << c.v;
    const frame::Residual residual = EndResidual(variant, table);
    // The value is compared only after the kind, because a residual can also be a remark or too
    // large.
    ASSERT_EQ(residual.kind, frame::Residual::Kind::Value) << c.v;
    EXPECT_NEAR(residual.value, c.residual, 1e-4) << c.v;
  }
}

TEST(SearchTableTest, AssignedSearchesOfASampleStartAtTheRecommendedPointAndEnd) {
  for (int v = 1; v <= 60; ++v) {
    const Variant variant = VariantNumber(v);
    const SearchTable table = AssignedSearch(variant);
    ASSERT_EQ(table.outcome, SearchOutcome::Converged) << v;
    // Cells 1 and 2 of a row hold x1 and x2, here the recommended start (0, 0).
    EXPECT_EQ(table.cells.front()[1], 0) << v;
    EXPECT_EQ(table.cells.front()[2], 0) << v;
    // There is one path point for each row of cells, and the list of moves is filled only for the
    // two methods that name their moves; steepest descent leaves it empty.
    EXPECT_EQ(table.cells.size(), table.path.size()) << v;
    EXPECT_EQ(table.moves.empty(), variant.method == SearchMethod::SteepestDescent) << v;
    EXPECT_EQ(EndResidual(variant, table), MinimumResidual(variant.reference, table.end)) << v;
  }
}

TEST(SearchTableTest, FailingSearchesSaySoInTheirTable) {
  const ShownFunction f = ShownFunctionOf(VariantNumber(3).plane.k);
  struct Case {
    SearchMethod method;
    SearchParameters parameters;
    SearchOutcome outcome;
  };
  const Case cases[] = {
      // Rounding keeps the gradient from reaching 0, and only 0 is below the smallest double.
      {SearchMethod::SteepestDescent, {{0, 0}, 4.9e-324, 1}, SearchOutcome::NoConvergence},
      // Only the 1075th halving of the step brings it below the smallest double.
      {SearchMethod::HookeJeeves, {{0, 0}, 4.9e-324, 1}, SearchOutcome::NoConvergence},
      {SearchMethod::Simplex, {{1e300, -1e300}, 0.1, 1}, SearchOutcome::Overflow},
  };
  for (const Case& c : cases) {
    // Variant 3 is assigned Hooke and Jeeves, but RunSearch takes the method separately, so one
    // function serves all three cases. In the last one the square of 1e300 is beyond the largest
    // double, about 1.8e308.
    const SearchTable table = RunSearch(f, c.method, c.parameters);
    EXPECT_EQ(table.outcome, c.outcome) << static_cast<int>(c.method);
    // The limit counts steps, and the start takes one row more.
    EXPECT_LE(table.cells.size(), std::size_t{kMaxSearchSteps} + 1);
    // A search that did not converge has no end point worth scoring, so it gets a remark in place
    // of a number.
    EXPECT_EQ(EndResidual(VariantNumber(3), table).kind, frame::Residual::Kind::Remark);
    EXPECT_FALSE(SearchRemark(c.outcome).empty());
  }
}

// The defaults must pass, and each refused set breaks just one rule: finite coordinates, a
// positive Eps, a positive step. NaN has cases of its own because every ordered comparison with it
// is false, so a plain test for step <= 0 would let it through.
TEST(SearchTableTest, ParametersThatCannotStartASearchAreNamed) {
  EXPECT_FALSE(ParameterFault({}).has_value());
  const SearchParameters refused[] = {
      {{NAN, 0}, 0.1, 1}, {{0, INFINITY}, 0.1, 1}, {{0, 0}, 0, 1}, {{0, 0}, -0.1, 1}, {{0, 0}, 0.1, 0}, {{0, 0}, 0.1, NAN},
  };
  for (const SearchParameters& p : refused) EXPECT_TRUE(ParameterFault(p).has_value());
}

}  // namespace
}  // namespace extremum
