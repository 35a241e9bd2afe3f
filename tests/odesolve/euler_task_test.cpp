#include "euler_task.h"

#include <gtest/gtest.h>


namespace {

using odesolve::Answers;
using odesolve::Equation;
using odesolve::Residual;

Equation Variant(float v) {
  frame::VariantRandom random;
  random(-v);
  return odesolve::GenerateEquation(random, v);
}

TEST(EulerTaskTest, Variant2RedrawsTheIntervalTwice) {
  const Equation e = Variant(2);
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

TEST(EulerTaskTest, IntervalIsAtLeastOneLongForEveryVariant) {
  for (int v = 1; v <= 2000; ++v) {
    const Equation e = Variant(static_cast<float>(v));
    EXPECT_GE(static_cast<long double>(e.xn) - e.x0, 1.0L) << v;
    EXPECT_LT(e.xn, 5.0f);
    EXPECT_GE(e.x0, -5.0f);
  }
}

TEST(EulerTaskTest, ExactAnswersGiveZeroAndWeightsDifferByMethod) {
  const Equation e = Variant(7);
  Answers exact{*odesolve::SimpleEuler(e, 4), *odesolve::SimpleEuler(e, 20), *odesolve::ModifiedEuler(e, 4),
                *odesolve::ModifiedEuler(e, 20)};
  EXPECT_EQ(odesolve::SimpleEulerResidual(e, exact).value, 0.0f);
  EXPECT_EQ(odesolve::ModifiedEulerResidual(e, exact).value, 0.0f);

  struct Case {
    float Answers::*answer;
    float simple, modified;
  };
  for (const Case c : {Case{&Answers::simple4, 10, 0}, Case{&Answers::simple20, 50, 0},
                       Case{&Answers::modified4, 0, 50}, Case{&Answers::modified20, 0, 10}}) {
    Answers off = exact;
    off.*c.answer = static_cast<float>(off.*c.answer + 1.0L);
    EXPECT_NEAR(odesolve::SimpleEulerResidual(e, off).value, c.simple, 1e-3);
    EXPECT_NEAR(odesolve::ModifiedEulerResidual(e, off).value, c.modified, 1e-3);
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
  EXPECT_EQ(odesolve::SimpleEulerResidual(e, {}).status, Residual::Status::RunUndefined);

  // y = h*f + y reaching 0 after one step: y0 = 1, f = -4 with h = 0.25.
  Equation down;
  down.a4 = -4;
  down.y0 = 1;
  down.x0 = 0;
  down.xn = 1;
  EXPECT_FALSE(odesolve::SimpleEuler(down, 4));
  EXPECT_TRUE(odesolve::SimpleEuler(down, 20));
}

TEST(EulerTaskTest, ResidualBeyondTheSingleRangeIsReportedNotPrintedAsInfinity) {
  const Equation e = Variant(7);
  Answers huge{3e38f, 3e38f, 3e38f, 3e38f};
  EXPECT_EQ(odesolve::SimpleEulerResidual(e, huge).status, Residual::Status::TooLarge);
  EXPECT_EQ(odesolve::ModifiedEulerResidual(e, huge).status, Residual::Status::TooLarge);
}

}  // namespace
