/*
 * Pins down the equations drawn for chosen variants, the last y of the simple and modified Euler
 * runs, and the residuals weighed from them. Variant seeds a generator and hands it to
 * GenerateEquation; the resulting equation then goes to SimpleEuler and ModifiedEuler, which give
 * an empty result when a run cannot be carried out. RunReferences supplies the reference side that
 * the residual functions compare with a set of Answers. Expected values come first loosely, then
 * bit by bit, and the undefined and too large cases close the file.
 */
#include "euler_task.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>

namespace {

using odesolve::Answers;
using odesolve::Equation;
using odesolve::Residual;

// The call with -v reseeds and has to come before the draws. The generator is local, so the tests
// share no random state and can run in any order.
Equation Variant(float v) {
  frame::VariantRandom random;
  random(-v);
  return odesolve::GenerateEquation(random, v);
}

TEST(EulerTaskTest, Variant2RedrawsTheIntervalTwice) {
  const Equation e = Variant(2);
  // EXPECT_FLOAT_EQ lets a value differ by 4 units in the last place; the bit patterns further
  // down are the strict check.
  EXPECT_FLOAT_EQ(e.a1, 1.624333f);
  EXPECT_FLOAT_EQ(e.a2, 2.354596f);
  EXPECT_FLOAT_EQ(e.a3, -3.071668f);
  EXPECT_FLOAT_EQ(e.a4, -0.211454f);
  EXPECT_FLOAT_EQ(e.y0, 0.8386409f);
  EXPECT_FLOAT_EQ(e.x0, 0.1806623f);
  EXPECT_FLOAT_EQ(e.xn, 2.41986f);
}

TEST(EulerTaskTest, Variant2ReferenceValues) {
  const Equation e = Variant(2);
  EXPECT_NEAR(*odesolve::SimpleEuler(e, 4), 2.3008, 5e-5);
  EXPECT_NEAR(*odesolve::SimpleEuler(e, 20), 1.6350, 5e-5);
  EXPECT_NEAR(*odesolve::ModifiedEuler(e, 4), 1.5535, 5e-5);
  EXPECT_NEAR(*odesolve::ModifiedEuler(e, 20), 1.4609, 5e-5);
}

// Every rounding counts: the assignments handed out and the answers checked against them depend
// on the last bit. These bit patterns were computed apart from this code, in exact rational
// arithmetic with every operation rounded to a 64-bit significand and every stored value to a
// single: a1, a2, a3, a4, y0, x0, xn, then the last y of simple Euler with 4 and 20 steps and
// of modified Euler with 4 and 20 steps.
TEST(EulerTaskTest, DataAndReferenceValuesToTheLastBit) {
  struct Case {
    float v;
    std::array<std::uint32_t, 11> bits;
  };
  const Case cases[] = {
      {2, {0x3fcfea22, 0x4016b1b4, 0xc0449636, 0xbe588768, 0x3f56b12c, 0x3e38ff88, 0x401adefe, 0x401340dd,
           0x3fd14829, 0x3fc6da3e, 0x3fbb0049}},
      {7, {0x3ebfa888, 0xc0794e4c, 0xc08a4b1b, 0x4062778a, 0xbed29da8, 0xc09009f8, 0xbf44651c, 0x4184436c,
           0xc293f595, 0x42db55dd, 0x430581f8}},
      {15, {0x4010f928, 0xc088f048, 0xc05a4d6c, 0x4094f395, 0xc095c04b, 0x3f133014, 0x408e7e6c, 0xc3ca8fad,
            0xc5b3af70, 0xc5735a66, 0xc6a51175}},
      {123, {0x3f23f4f8, 0xc083b969, 0xc0848250, 0x3f315b2a, 0xc06dad78, 0xc0977bf7, 0x40661ab3, 0x43d69ab9,
             0x450bf013, 0x44e54b8e, 0xc2298c4a}},
      {70968, {0x403dc7ae, 0x409747ee, 0xbb4ab200, 0x3ff2a5da, 0x409e8410, 0xbf363af0, 0x3f6f246e, 0x4303ff31,
               0x43d84341, 0x43d3d62d, 0x442e076c}},
  };
  for (const Case& c : cases) {
    const Equation e = Variant(c.v);
    // The order must match the bit patterns. An undefined run becomes 0, whose bits equal none of
    // the expected ones, so it shows up as a mismatch instead of reading an empty optional.
    const std::array<float, 11> got = {e.a1, e.a2, e.a3, e.a4, e.y0, e.x0, e.xn,
                                       odesolve::SimpleEuler(e, 4).value_or(0),
                                       odesolve::SimpleEuler(e, 20).value_or(0),
                                       odesolve::ModifiedEuler(e, 4).value_or(0),
                                       odesolve::ModifiedEuler(e, 20).value_or(0)};
    for (std::size_t i = 0; i < got.size(); ++i)
      EXPECT_EQ(std::bit_cast<std::uint32_t>(got[i]), c.bits[i]) << "variant " << c.v << ", value " << i + 1;
  }
}

TEST(EulerTaskTest, IntervalIsAtLeastOneLongForEveryVariant) {
  for (int v = 1; v <= 2000; ++v) {
    const Equation e = Variant(static_cast<float>(v));
    // Subtracting in long double keeps a length just under 1 from being rounded up to 1 and
    // passing.
    EXPECT_GE(static_cast<long double>(e.xn) - e.x0, 1.0L) << v;
    EXPECT_LT(e.xn, 5.0f);
    EXPECT_GE(e.x0, -5.0f);
  }
}

TEST(EulerTaskTest, ExactAnswersGiveZeroAndWeightsDifferByMethod) {
  const Equation e = Variant(7);
  Answers exact{*odesolve::SimpleEuler(e, 4), *odesolve::SimpleEuler(e, 20), *odesolve::ModifiedEuler(e, 4),
                *odesolve::ModifiedEuler(e, 20)};
  EXPECT_EQ(odesolve::SimpleEulerResidual(odesolve::RunReferences(e), exact).value, 0.0f);
  EXPECT_EQ(odesolve::ModifiedEulerResidual(odesolve::RunReferences(e), exact).value, 0.0f);

  struct Case {
    float Answers::*answer;
    float simple, modified;
  };
  // Each answer is put off by 1, so the residual equals its weight. The 0 in the other column
  // shows that a method's residual ignores the other method's answers.
  for (const Case c : {Case{&Answers::simple4, 10, 0}, Case{&Answers::simple20, 50, 0},
                       Case{&Answers::modified4, 0, 50}, Case{&Answers::modified20, 0, 10}}) {
    Answers off = exact;
    // The sum is rounded to a single, so the error is not exactly 1: near 110 singles lie 2^-17
    // apart, and half of that times 50 is about 0.0002, hence the 1e-3 tolerance.
    off.*c.answer = static_cast<float>(off.*c.answer + 1.0L);
    EXPECT_NEAR(odesolve::SimpleEulerResidual(odesolve::RunReferences(e), off).value, c.simple, 1e-3);
    EXPECT_NEAR(odesolve::ModifiedEulerResidual(odesolve::RunReferences(e), off).value, c.modified, 1e-3);
  }
}

TEST(EulerTaskTest, YReachingZeroLeavesTheRunUndefined) {
  Equation e;
  e.a1 = 1;
  e.a2 = 1;
  e.y0 = 0;  // f divides by y at the very first step
  e.x0 = 0;
  e.xn = 1;
  EXPECT_FALSE(odesolve::SimpleEuler(e, 4));
  EXPECT_FALSE(odesolve::ModifiedEuler(e, 20));
  EXPECT_EQ(odesolve::SimpleEulerResidual(odesolve::RunReferences(e), {}).kind, Residual::Kind::Remark);

  // y = h*f + y reaching 0 after one step: y0 = 1, f = -4 with h = 0.25.
  Equation down;
  down.a4 = -4;
  down.y0 = 1;
  down.x0 = 0;
  down.xn = 1;
  EXPECT_FALSE(odesolve::SimpleEuler(down, 4));
  // With h = 0.05 each step takes off about 0.2, and exact arithmetic would reach 0 after five
  // steps. Rounding to singles leaves y slightly off 0, so the run finishes.
  EXPECT_TRUE(odesolve::SimpleEuler(down, 20));
}

TEST(EulerTaskTest, ResidualBeyondTheSingleRangeIsReportedNotPrintedAsInfinity) {
  const Equation e = Variant(7);
  // 3e38 still fits a single, whose limit is about 3.4e38; the weights push the residual past it.
  Answers huge{3e38f, 3e38f, 3e38f, 3e38f};
  EXPECT_EQ(odesolve::SimpleEulerResidual(odesolve::RunReferences(e), huge).kind, Residual::Kind::TooLarge);
  EXPECT_EQ(odesolve::ModifiedEulerResidual(odesolve::RunReferences(e), huge).kind, Residual::Kind::TooLarge);
}

}  // namespace
