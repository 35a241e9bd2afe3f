// The reference tables of the Euler runs: the worked variant row by row, every variant's tables
// against the check, and the runs that cannot be carried out.
#include "euler_table.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "arithmetic.h"
#include "euler_task.h"

namespace odesolve {
namespace {

using frame::Ext;
using frame::Single;

Equation Variant(float v) {
  frame::VariantRandom random;
  random(-v);
  return GenerateEquation(random, v);
}

std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }

TEST(EulerTableTest, Variant2TablesStartAtTheInitialPointAndCloseWithTheReferenceValues) {
  const Equation e = Variant(2);
  const SimpleEulerTable simple4 = TabulateSimpleEuler(e, 4);
  const ModifiedEulerTable modified4 = TabulateModifiedEuler(e, 4);
  const SimpleEulerTable simple20 = TabulateSimpleEuler(e, 20);
  const ModifiedEulerTable modified20 = TabulateModifiedEuler(e, 20);

  // h = (2.41986 - 0.1806623)/4; row 0 is x0, y0 and f there.
  EXPECT_NEAR(simple4.h, 0.5597994f, 1e-6f);
  ASSERT_EQ(simple4.rows.size(), 4u);
  EXPECT_EQ(simple4.rows[0].n, 0);
  EXPECT_EQ(simple4.rows[0].x, e.x0);
  EXPECT_EQ(simple4.rows[0].y, e.y0);
  EXPECT_EQ(simple4.rows[0].f, Slope(e, e.x0, e.y0));
  EXPECT_EQ(modified4.rows[0].x1, Single(Ext(modified4.h) / 2 + e.x0));

  // The closing rows: N = steps at the end of the interval, with the four reference values.
  struct Case {
    const char* name;
    std::optional<float> x, y;
    std::optional<int> n;
    float expected;
    int steps;
  };
  const Case cases[] = {
      {"simple 4", simple4.closing->x, simple4.closing->y, simple4.closing->n, 2.3008f, 4},
      {"simple 20", simple20.closing->x, simple20.closing->y, simple20.closing->n, 1.6350f, 20},
      {"modified 4", modified4.closing->x, modified4.closing->y, modified4.closing->n, 1.5535f, 4},
      {"modified 20", modified20.closing->x, modified20.closing->y, modified20.closing->n, 1.4609f, 20},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.n, c.steps) << c.name;
    EXPECT_NEAR(*c.x, e.xn, 1e-5f) << c.name;
    EXPECT_NEAR(*c.y, c.expected, 5e-5f) << c.name;
  }
  EXPECT_EQ(simple20.rows.size(), 20u);
  EXPECT_EQ(modified20.rows.back().n, 19);
}

// Each row follows from the one before in the check's arithmetic: f at the row's point, y1 and
// f(x1,y1) of the modified method, h*f rounded once, and the next point x + h, y + h*f.
template <class Row>
void ExpectRowsFollow(const Equation& e, const EulerTable<Row>& table, int steps, float v) {
  const float h = table.h;
  ASSERT_EQ(table.outcome, EulerOutcome::Finished) << v;
  ASSERT_EQ(table.rows.size(), static_cast<std::size_t>(steps)) << v;
  float x = e.x0, y = e.y0;
  for (int n = 0; n < steps; ++n) {
    const Row& row = table.rows[n];
    ASSERT_EQ(row.n, n);
    ASSERT_EQ(Bits(row.x), Bits(x)) << v << " row " << n;
    ASSERT_EQ(Bits(row.y), Bits(y)) << v << " row " << n;
    ASSERT_EQ(Bits(*row.f), Bits(*Slope(e, x, y))) << v << " row " << n;
    float slope = *row.f;
    if constexpr (requires { row.hf1; }) {
      ASSERT_EQ(Bits(*row.x1), Bits(Single(Ext(h) / 2 + x)));
      ASSERT_EQ(Bits(*row.y1), Bits(Single(Ext(h) * *row.f / 2 + y)));
      ASSERT_EQ(Bits(*row.f1), Bits(*Slope(e, *row.x1, *row.y1)));
      slope = *row.f1;
      ASSERT_EQ(Bits(*row.hf1), Bits(Single(Ext(h) * slope)));
    } else {
      ASSERT_EQ(Bits(*row.hf), Bits(Single(Ext(h) * slope)));
    }
    y = Single(Ext(h) * slope + y);
    x = Single(Ext(x) + h);
  }
  ASSERT_EQ(table.closing->n, steps);
  ASSERT_EQ(Bits(table.closing->x), Bits(x)) << v;
  ASSERT_EQ(Bits(table.closing->y), Bits(y)) << v;
}

// Every run of the first 10,000 variants can be carried out.
TEST(EulerTableTest, EveryVariantsCheckComparesTheClosingRowsOfItsTables) {
  for (int i = 1; i <= 10000; ++i) {
    const auto v = static_cast<float>(i);
    const Equation e = Variant(v);
    const SimpleEulerTable s4 = TabulateSimpleEuler(e, kFewSteps), s20 = TabulateSimpleEuler(e, kManySteps);
    const ModifiedEulerTable m4 = TabulateModifiedEuler(e, kFewSteps), m20 = TabulateModifiedEuler(e, kManySteps);
    ExpectRowsFollow(e, s4, 4, v);
    ExpectRowsFollow(e, s20, 20, v);
    ExpectRowsFollow(e, m4, 4, v);
    ExpectRowsFollow(e, m20, 20, v);
    const Answers fromTables{s4.closing->y, s20.closing->y, m4.closing->y, m20.closing->y};
    ASSERT_EQ(Bits(*SimpleEuler(e, 4)), Bits(fromTables.simple4)) << v;
    ASSERT_EQ(Bits(*SimpleEuler(e, 20)), Bits(fromTables.simple20)) << v;
    ASSERT_EQ(Bits(*ModifiedEuler(e, 4)), Bits(fromTables.modified4)) << v;
    ASSERT_EQ(Bits(*ModifiedEuler(e, 20)), Bits(fromTables.modified20)) << v;
    ASSERT_EQ(SimpleEulerResidual(RunReferences(e), fromTables), Residual::Of(0)) << v;
    ASSERT_EQ(ModifiedEulerResidual(RunReferences(e), fromTables), Residual::Of(0)) << v;
  }
}

// The cells of a row after N, in the order of the table head; an empty cell is nothing.
using Cells = std::vector<std::optional<float>>;
Cells CellsOf(const SimpleEulerRow& r) { return {r.x, r.y, r.f, r.hf}; }
Cells CellsOf(const ModifiedEulerRow& r) { return {r.x, r.y, r.f, r.x1, r.y1, r.f1, r.hf1}; }

// A run that cannot be carried out ends at the row where it stops, with the cells computed up to
// there (the last one is the y = 0 where f is to be taken, or the value beyond the single range),
// has no closing row, and its check gives the remark.
TEST(EulerTableTest, RunsThatStopEndTheirTableWhereTheyStop) {
  const Equation zeroStart{.a1 = 1, .a2 = 1, .a3 = 0, .a4 = 0, .y0 = 0, .x0 = 0, .xn = 1};
  // y0 = 1, f = -4, h = 0.25: y becomes 0 after one simple step; with f = -8, y1 = 0 at once.
  const Equation down4{.a1 = 0, .a2 = 0, .a3 = 0, .a4 = -4, .y0 = 1, .x0 = 0, .xn = 1};
  const Equation down8{.a1 = 0, .a2 = 0, .a3 = 0, .a4 = -8, .y0 = 1, .x0 = 0, .xn = 1};
  // 5x/y beyond the single range at x = 1, y = 1e-38; y + h*f beyond it with f = 2.5e38, h = 2.5.
  const Equation steepF{.a1 = 0, .a2 = 5, .a3 = 0, .a4 = 0, .y0 = 1e-38f, .x0 = 1, .xn = 2};
  const Equation steepY{.a1 = 0, .a2 = 5, .a3 = 0, .a4 = 0, .y0 = 2e-38f, .x0 = 1, .xn = 11};
  const float inf = INFINITY;
  const auto none = std::nullopt;

  struct Case {
    const char* name;
    bool modified;
    Equation equation;
    EulerOutcome outcome;
    int lastN;
    Cells last;
  };
  const Case cases[] = {
      {"simple, y0 = 0", false, zeroStart, EulerOutcome::ZeroY, 0, {0, 0, none, none}},
      {"modified, y0 = 0", true, zeroStart, EulerOutcome::ZeroY, 0, {0, 0, none, none, none, none, none}},
      {"simple, y reaches 0", false, down4, EulerOutcome::ZeroY, 1, {0.25f, 0, none, none}},
      {"modified, y1 is 0", true, down8, EulerOutcome::ZeroY, 0, {0, 1, -8, 0.125f, 0, none, none}},
      {"simple, f too large", false, steepF, EulerOutcome::Overflow, 0, {1, 1e-38f, inf, none}},
      {"modified, f too large", true, steepF, EulerOutcome::Overflow, 0, {1, 1e-38f, inf, none, none, none, none}},
      {"simple, y too large", false, steepY, EulerOutcome::Overflow, 1, {3.5f, inf, none, none}},
  };
  for (const Case& c : cases) {
    const auto check = [&](const auto& table) {
      EXPECT_EQ(table.outcome, c.outcome) << c.name;
      EXPECT_EQ(table.rows.back().n, c.lastN) << c.name;
      EXPECT_EQ(CellsOf(table.rows.back()), c.last) << c.name;
      EXPECT_FALSE(table.closing) << c.name;
      EXPECT_FALSE(FinalY(table)) << c.name;
    };
    if (c.modified) {
      check(TabulateModifiedEuler(c.equation, 4));
      EXPECT_EQ(ModifiedEulerResidual(RunReferences(c.equation), {}), Residual::WithRemark(kRunUndefined)) << c.name;
    } else {
      check(TabulateSimpleEuler(c.equation, 4));
      EXPECT_EQ(SimpleEulerResidual(RunReferences(c.equation), {}), Residual::WithRemark(kRunUndefined)) << c.name;
    }
  }
}

}  // namespace
}  // namespace odesolve
