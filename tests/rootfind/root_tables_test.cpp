// The tables of the three methods: the worked variant row by row, the step functions against the
// table loops, the check's values against the tables over 10,000 variants with random start
// data, and the runs that stop.
#include "root_tables.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "arithmetic.h"
#include "root_checks.h"

namespace rootfind {
namespace {

const Cubic& Variant2() {
  static const Cubic cubic = VariantOf(2.0f).cubic;
  return cubic;
}

// The cells of a row after N in the order of its table head, each as its bits (an empty cell is
// nothing), and the failure: rows compare bit for bit.
using Cells = std::vector<std::optional<std::uint32_t>>;
std::optional<std::uint32_t> Bits(std::optional<float> value) {
  if (!value) return std::nullopt;
  return std::bit_cast<std::uint32_t>(*value);
}
Cells CellsOf(const BisectionRow& r) {
  return {Bits(r.a), Bits(r.x), Bits(r.b), Bits(r.fa), Bits(r.fx), Bits(r.fb), Bits(r.length)};
}
Cells CellsOf(const TangentRow& r) { return {Bits(r.x), Bits(r.fx), Bits(r.dfx), Bits(r.h)}; }
Cells CellsOf(const SecantRow& r) {
  return {Bits(r.x0), Bits(r.x1), Bits(r.x2), Bits(r.fx0), Bits(r.fx1), Bits(r.fx2), Bits(r.distance)};
}
template <class Row>
void ExpectSameRow(const std::optional<Row>& got, const Row& expected, const char* what) {
  ASSERT_TRUE(got) << what << " row " << expected.n;
  EXPECT_EQ(got->n, expected.n) << what;
  EXPECT_EQ(CellsOf(*got), CellsOf(expected)) << what << " row " << expected.n;
  EXPECT_EQ(got->failure, expected.failure) << what << " row " << expected.n;
}

TEST(RootTablesTest, Variant2BisectionFrom0To2) {
  const Cubic& c = Variant2();
  const BisectionTable t = TabulateBisection(c, 0, 2);
  EXPECT_EQ(t.outcome, Outcome::Converged);
  ASSERT_EQ(t.rows.size(), 8u);
  EXPECT_FALSE(t.closing);  // the last midpoint and f there are in row 8
  // Rows 1 to 3 keep the right end: f(1) and f(1.5) have the sign of f(0).
  const float ends[][3] = {{0, 1, 2}, {1, 1.5f, 2}, {1.5f, 1.75f, 2}};
  for (int i = 0; i < 3; ++i) {
    const BisectionRow& r = t.rows[i];
    EXPECT_EQ(r.n, i + 1);
    EXPECT_EQ(r.a, ends[i][0]);
    EXPECT_EQ(r.x, ends[i][1]);
    EXPECT_EQ(r.b, ends[i][2]);
    EXPECT_EQ(r.fa, F(c, r.a));  // f(A) and f(B), which the method does not need, as f gives them
    EXPECT_EQ(r.fb, F(c, r.b));
    EXPECT_EQ(r.length, r.b - r.a);
  }
  EXPECT_EQ(t.rows[0].fa, c.c1);
  EXPECT_NEAR(t.rows[2].fx, -0.36634f, 5e-6f);
  const BisectionRow& last = t.rows[7];
  EXPECT_EQ(last.a, 1.609375f);
  EXPECT_EQ(last.x, 1.6171875f);
  EXPECT_EQ(last.b, 1.625f);
  EXPECT_EQ(last.length, 0.015625f);
  EXPECT_NEAR(last.fx, 0.024705f, 5e-7f);
}

TEST(RootTablesTest, Variant2TangentsFrom3) {
  const Cubic& c = Variant2();
  const TangentTable t = TabulateTangents(c, 3);
  EXPECT_EQ(t.outcome, Outcome::Converged);
  ASSERT_EQ(t.rows.size(), 4u);
  EXPECT_EQ(t.rows[0].x, 3);
  EXPECT_EQ(t.rows[0].fx, F(c, 3));
  EXPECT_EQ(t.rows[0].dfx, DF(c, 3));
  const TangentRow& third = t.rows[2];
  EXPECT_NEAR(third.x, 2.40698f, 5e-6f);
  EXPECT_NEAR(third.fx, 0.224602f, 5e-7f);
  EXPECT_NEAR(third.dfx, 4.61581f, 5e-6f);
  EXPECT_NEAR(*third.h, -0.224602f / 4.61581f, 5e-6f);
  EXPECT_LE(std::fabs(*t.rows[3].h), kEps);
  // The final point X + H of row 4 is in the closing row.
  ASSERT_TRUE(t.closing);
  EXPECT_EQ(t.closing->n, 5);
  EXPECT_NEAR(t.closing->x, 2.354618f, 5e-7f);
  EXPECT_NEAR(t.closing->fx, 0.0000847f, 5e-8f);
  EXPECT_FALSE(t.closing->failure);
}

TEST(RootTablesTest, Variant2SecantsFrom2And3) {
  const Cubic& c = Variant2();
  const SecantTable t = TabulateSecants(c, 2, 3);
  EXPECT_EQ(t.outcome, Outcome::Converged);
  ASSERT_EQ(t.rows.size(), 6u);
  EXPECT_FALSE(t.closing);  // the last point and f there are X2 and f(X2) of row 6
  const SecantRow& first = t.rows[0];
  EXPECT_EQ(first.x0, 2);
  EXPECT_EQ(first.x1, 3);
  EXPECT_EQ(first.fx0, F(c, 2));
  EXPECT_EQ(first.fx1, F(c, 3));
  EXPECT_EQ(first.distance, 1);
  EXPECT_NEAR(*t.rows[2].x2, 2.484262f, 5e-7f);
  EXPECT_NEAR(*t.rows[2].fx2, 0.619504f, 5e-7f);
  EXPECT_NEAR(*t.rows[5].x2, 2.354885f, 5e-7f);
  EXPECT_NEAR(*t.rows[5].fx2, 0.0011433f, 5e-8f);
}

// How a table ends: its outcome, its rows, which cells of its last row were computed ('+') and
// which were not ('-') in the order of the table head, that row's failure, and the closing row.
struct Ending {
  Outcome outcome = Outcome::Converged;
  std::size_t rows = 0;
  std::string lastCells;
  std::optional<Outcome> lastFailure;
  std::optional<ClosingRow> closing;
};

template <class Row>
Ending EndingOf(const MethodTable<Row>& table) {
  Ending e{table.outcome, table.rows.size(), "", std::nullopt, table.closing};
  if (table.rows.empty()) return e;
  for (const auto& cell : CellsOf(table.rows.back())) e.lastCells += cell ? '+' : '-';
  e.lastFailure = table.rows.back().failure;
  return e;
}

// x^3 - 3x: f'(1) = 0, and f(-2) = f(1) = -2.
constexpr Cubic kFlat{0, -3, 0};
// x^3 - 2x + 2: Newton's method goes 0, 1, 0, 1, ... for ever.
constexpr Cubic kNewtonCycle{2, -2, 0};

TEST(RootTablesTest, RunsThatStopMarkTheirTables) {
  const struct {
    const char* name;
    Ending (*run)();
    Outcome outcome;
    std::size_t rows;
    const char* lastCells;
    std::optional<Outcome> lastFailure;
  } cases[] = {
      {"tangents, f'(X) = 0", [] { return EndingOf(TabulateTangents(kFlat, 1)); }, Outcome::ZeroDerivative, 1, "+++-",
       Outcome::ZeroDerivative},
      {"secants, f(X0) = f(X1)", [] { return EndingOf(TabulateSecants(kFlat, -2, 1)); }, Outcome::EqualValues, 1,
       "++-++-+", Outcome::EqualValues},
      // f(1e13) is about 1e39.
      {"tangents, f(X) too large", [] { return EndingOf(TabulateTangents(Variant2(), 1e13f)); }, Outcome::Overflow, 1,
       "+++-", Outcome::Overflow},
      // f'(X) = 3e-40 next to f(X) = 1e30: H is beyond the range.
      {"tangents, H too large", [] { return EndingOf(TabulateTangents(Cubic{1e30f, 0, 0}, 1e-20f)); },
       Outcome::Overflow, 1, "++++", Outcome::Overflow},
      {"secants, f(X0) too large", [] { return EndingOf(TabulateSecants(Variant2(), 1e13f, 2e13f)); },
       Outcome::Overflow, 1, "++-++-+", Outcome::Overflow},
      {"bisection, f(A) too large", [] { return EndingOf(TabulateBisection(Variant2(), -1e13f, 1e13f)); },
       Outcome::Overflow, 1, "+++++++", Outcome::Overflow},
      {"tangents, a cycle", [] { return EndingOf(TabulateTangents(kNewtonCycle, 0)); }, Outcome::NoConvergence,
       kMaxIterations, "++++", std::nullopt},
      // f(B) is beyond the range, but the method needs only f(A) and f(X): the run goes on.
      {"bisection, f(B) too large", [] { return EndingOf(TabulateBisection(Variant2(), -1e12f, 1e13f)); },
       Outcome::Converged, 50, "+++++++", std::nullopt},
  };
  for (const auto& c : cases) {
    const Ending e = c.run();
    EXPECT_EQ(e.outcome, c.outcome) << c.name;
    EXPECT_EQ(e.rows, c.rows) << c.name;
    EXPECT_EQ(e.lastCells, c.lastCells) << c.name;
    EXPECT_EQ(e.lastFailure, c.lastFailure) << c.name;
    EXPECT_FALSE(e.closing) << c.name;
  }
  EXPECT_TRUE(std::isinf(TabulateBisection(Variant2(), -1e12f, 1e13f).rows[0].fb));
}

// Start data that already meet the stopping test leave the check's x = 0 for the closing row,
// with f(0) for bisection and 0 for secants.
TEST(RootTablesTest, StartDataWithinEpsCloseTheTableAtOnce) {
  const BisectionTable bisection = TabulateBisection(Variant2(), 1, 1.005f);
  EXPECT_TRUE(bisection.rows.empty());
  ASSERT_TRUE(bisection.closing);
  EXPECT_EQ(bisection.closing->n, 1);
  EXPECT_EQ(bisection.closing->x, 0);
  EXPECT_EQ(bisection.closing->fx, Variant2().c1);
  EXPECT_FALSE(BisectionFirstRow(Variant2(), 1, 1.005f));

  const SecantTable secants = TabulateSecants(Variant2(), 2, 2.005f);
  EXPECT_TRUE(secants.rows.empty());
  ASSERT_TRUE(secants.closing);
  EXPECT_EQ(secants.closing->n, 1);
  EXPECT_EQ(secants.closing->x, 0);
  EXPECT_EQ(secants.closing->fx, 0);
  EXPECT_FALSE(SecantFirstRow(Variant2(), 2, 2.005f));
}

// A student's own row, a little off the table, gives the next row from the student's values.
TEST(RootTablesTest, AStepGoesOnFromTheRowItIsGiven) {
  const Cubic& c = Variant2();
  TangentRow own = TabulateTangents(c, 3).rows[1];
  own.x = 2.5f;
  own.h = -0.1f;
  const std::optional<TangentRow> next = TangentStep(c, own);
  ASSERT_TRUE(next);
  EXPECT_EQ(next->n, 3);
  EXPECT_EQ(next->x, 2.4f);
  EXPECT_EQ(next->fx, F(c, 2.4f));

  // Bisection halves by the sign of f at the typed left end against the row's f(X).
  BisectionRow row = TabulateBisection(c, 0, 2).rows[0];
  row.fx = -1;
  const std::optional<BisectionRow> left = BisectionStep(c, c.c1, row);
  ASSERT_TRUE(left);
  EXPECT_EQ(left->a, 0);
  EXPECT_EQ(left->b, 1);
  EXPECT_EQ(left->x, 0.5f);

  SecantRow secant = TabulateSecants(c, 2, 3).rows[0];
  secant.x2 = 2.25f;
  secant.fx2 = 0.5f;
  const std::optional<SecantRow> following = SecantStep(c, secant);
  ASSERT_TRUE(following);
  EXPECT_EQ(following->x0, 3);
  EXPECT_EQ(following->x1, 2.25f);
  EXPECT_EQ(following->fx1, 0.5f);  // carried from the row, not computed again
  EXPECT_EQ(following->distance, -0.75f);
}

// Start data drawn for each variant as a student might choose them: an interval around a root
// (sometimes typed backwards, sometimes closing in on more than one root), a tangent start and
// two secant points anywhere near the roots.
struct StartData {
  float a, b, t0, s1, s2;
};

StartData Draw(std::mt19937& random, const CubicTask& task) {
  std::uniform_real_distribution<float> anywhere(-6, 6), reach(0.001f, 2);
  StartData d{};
  const float root = task.roots[random() % 3];
  do {
    d.a = root - reach(random);
    d.b = root + reach(random);
  } while (SameSignAtEnds(task.cubic, d.a, d.b));
  if (random() % 4 == 0) std::swap(d.a, d.b);
  d.t0 = anywhere(random);
  do {
    d.s1 = anywhere(random);
    d.s2 = random() % 8 == 0 ? d.s1 + reach(random) / 100 : anywhere(random);
  } while (d.s1 == d.s2);
  return d;
}

// The step functions make the loop's rows: the first row from the start data, each row from the
// one before, and nothing after the last row of a table that ended at its stopping test or at a
// failed row.
template <class Row, class Step>
void ExpectStepsMakeTheTable(const MethodTable<Row>& table, std::optional<Row> first, Step step, const char* what) {
  if (table.rows.empty()) {
    EXPECT_FALSE(first) << what;
    return;
  }
  ExpectSameRow(first, table.rows[0], what);
  for (std::size_t i = 1; i < table.rows.size(); ++i) ExpectSameRow(step(table.rows[i - 1]), table.rows[i], what);
  if (table.outcome != Outcome::NoConvergence) {
    EXPECT_FALSE(step(table.rows.back())) << what;
  }
}

// The answers a student gives who copies row 3 and the final point from the tables.
MethodAnswers FromTable(const MethodRun& run) { return {run.thirdX, run.thirdFx, run.thirdDfx, run.x, run.fx}; }

void ExpectCheckTakesTheTable(const MethodRun& run, const MethodAnswers& answers, std::optional<float> thirdX,
                              std::optional<float> thirdFx, float finalX, float finalFx, const Weights& weights,
                              const char* what) {
  EXPECT_EQ(run.reachedThird, thirdX.has_value()) << what;
  if (thirdX) {
    EXPECT_EQ(Bits(run.thirdX), Bits(thirdX)) << what;
    EXPECT_EQ(Bits(run.thirdFx), Bits(thirdFx)) << what;
  }
  if (run.outcome != Outcome::Converged) {
    EXPECT_EQ(MethodResidual(run, answers, weights), frame::Residual::WithRemark(OutcomeRemark(run.outcome)))
        << what;
    return;
  }
  EXPECT_EQ(Bits(run.x), Bits(finalX)) << what;
  EXPECT_EQ(Bits(run.fx), Bits(finalFx)) << what;
  EXPECT_EQ(MethodResidual(run, answers, weights), frame::Residual::OfSingle(0)) << what;
}

template <class Row>
std::optional<Row> Third(const MethodTable<Row>& table) {
  if (table.rows.size() < 3) return std::nullopt;
  return table.rows[2];
}

TEST(RootTablesTest, TheCheckTakesItsValuesFromTheTablesForEveryVariant) {
  std::mt19937 random(20261223);
  for (int i = 1; i <= 10000; ++i) {
    const auto v = static_cast<float>(i);
    const CubicTask task = VariantOf(v);
    const Cubic& c = task.cubic;
    const StartData d = Draw(random, task);
    SCOPED_TRACE(testing::Message() << "variant " << v << " from " << d.a << ", " << d.b << "; " << d.t0 << "; "
                                    << d.s1 << ", " << d.s2);

    const BisectionTable bisection = TabulateBisection(c, d.a, d.b);
    const float fa = F(c, d.a);
    ExpectStepsMakeTheTable(bisection, BisectionFirstRow(c, d.a, d.b),
                            [&](const BisectionRow& r) { return BisectionStep(c, fa, r); }, "bisection");
    const MethodRun bisectionRun = Bisection(c, d.a, d.b);
    const auto b3 = Third(bisection);
    const bool shortInterval = bisection.closing.has_value();
    ExpectCheckTakesTheTable(bisectionRun, FromTable(bisectionRun), b3 ? std::optional(b3->x) : std::nullopt,
                             b3 ? std::optional(b3->fx) : std::nullopt,
                             shortInterval ? bisection.closing->x : bisection.rows.back().x,
                             shortInterval ? bisection.closing->fx : bisection.rows.back().fx, kBisectionWeights,
                             "bisection");
    for (const BisectionRow& r : bisection.rows) {
      ASSERT_EQ(Bits(r.fa), Bits(F(c, r.a)));
      ASSERT_EQ(Bits(r.fb), Bits(F(c, r.b)));
    }

    const TangentTable tangents = TabulateTangents(c, d.t0);
    ExpectStepsMakeTheTable(tangents, std::optional(TangentFirstRow(c, d.t0)),
                            [&](const TangentRow& r) { return TangentStep(c, r); }, "tangents");
    const MethodRun tangentRun = Tangents(c, d.t0);
    const auto t3 = Third(tangents);
    if (tangents.outcome == Outcome::Converged) {
      ASSERT_TRUE(tangents.closing);
      // The final point is X + H of the last row, rounded once.
      const TangentRow& last = tangents.rows.back();
      EXPECT_EQ(Bits(tangents.closing->x), Bits(frame::Single(frame::Ext(last.x) + *last.h)));
      EXPECT_EQ(Bits(tangents.closing->fx), Bits(F(c, tangents.closing->x)));
    }
    ExpectCheckTakesTheTable(tangentRun, FromTable(tangentRun), t3 ? std::optional(t3->x) : std::nullopt,
                             t3 ? std::optional(t3->fx) : std::nullopt, tangents.closing ? tangents.closing->x : 0,
                             tangents.closing ? tangents.closing->fx : 0, kTangentWeights, "tangents");
    if (t3) {
      EXPECT_EQ(Bits(tangentRun.thirdDfx), Bits(t3->dfx));
    }

    const SecantTable secants = TabulateSecants(c, d.s1, d.s2);
    ExpectStepsMakeTheTable(secants, SecantFirstRow(c, d.s1, d.s2),
                            [&](const SecantRow& r) { return SecantStep(c, r); }, "secants");
    const MethodRun secantRun = Secants(c, d.s1, d.s2);
    const auto s3 = Third(secants);
    const bool closed = secants.closing.has_value();
    ExpectCheckTakesTheTable(secantRun, FromTable(secantRun), s3 ? s3->x2 : std::nullopt,
                             s3 ? s3->fx2 : std::nullopt, closed ? 0 : secants.rows.back().x2.value_or(0),
                             closed ? 0 : secants.rows.back().fx2.value_or(0), kSecantWeights, "secants");
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace rootfind
