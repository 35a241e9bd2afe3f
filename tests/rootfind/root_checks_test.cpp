// The three method checks on the worked variant, the edge cases of their start data, the
// residual weights, and the runs that cannot give a meaningful residual.
#include <gtest/gtest.h>

#include <cmath>

#include "cubic_task.h"
#include "root_checks.h"

namespace rootfind {
namespace {

using frame::Residual;
using Kind = Residual::Kind;

// Variant 2: c1 = 11.74805, c2 = -8.397302, c3 = -0.9072607.
const Cubic& Variant2() {
  static const Cubic cubic = VariantOf(2.0f).cubic;
  return cubic;
}

// (x - 1)(x - 2)(x + 3): exact roots at whole numbers.
constexpr Cubic kWholeRoots{6, -7, 0};
// x^3: one root, at 0.
constexpr Cubic kCube{0, 0, 0};
// x^3 - 3x: f'(1) = 0, and f(-2) = f(1) = -2.
constexpr Cubic kFlat{0, -3, 0};
// x^3 - 2x + 2: Newton's method goes 0, 1, 0, 1, ... for ever.
constexpr Cubic kNewtonCycle{2, -2, 0};

// The answers a student gives who repeated the program's own iterations.
MethodAnswers OwnAnswers(const MethodRun& run) {
  return {run.thirdX, run.thirdFx, run.thirdDfx, run.x, run.fx};
}

TEST(RootfindBisectionTest, Variant2From0To2) {
  const MethodRun run = Bisection(Variant2(), 0, 2);
  EXPECT_EQ(run.outcome, Outcome::Converged);
  EXPECT_EQ(run.iterations, 8);
  EXPECT_EQ(run.thirdX, 1.75f);
  EXPECT_NEAR(run.thirdFx, -0.36634f, 5e-6f);
  EXPECT_EQ(run.x, 1.6171875f);
  EXPECT_NEAR(run.fx, 0.024705f, 5e-7f);
  EXPECT_EQ(MethodResidual(run, OwnAnswers(run), kBisectionWeights).value, 0);
}

TEST(RootfindBisectionTest, RoundedAnswersOfVariant2) {
  const Residual r = MethodResidual(Bisection(Variant2(), 0, 2), {1.75f, -0.366f, 0, 1.617f, 0.025f}, kBisectionWeights);
  EXPECT_EQ(r.kind, Kind::Value);
  EXPECT_NEAR(r.value, 0.0000308f, 1e-7f);
}

TEST(RootfindBisectionTest, IntervalTypedBackwardsWorksTheSameWay) {
  const MethodRun run = Bisection(Variant2(), 2, 0);
  EXPECT_EQ(run.outcome, Outcome::Converged);
  EXPECT_EQ(run.iterations, 8);
  EXPECT_EQ(run.thirdX, 1.75f);
  EXPECT_EQ(run.x, 1.6171875f);
}

TEST(RootfindBisectionTest, IntervalEndThatIsARoot) {
  // f(1) = 0, so fa * fb = 0: the interval is accepted.
  EXPECT_FALSE(SameSignAtEnds(kWholeRoots, 1, 1.5f));
  EXPECT_FALSE(SameSignAtEnds(kWholeRoots, 0, 1));
  // With the root at the right end the halving closes in on it.
  const MethodRun right = Bisection(kWholeRoots, 0, 1);
  EXPECT_EQ(right.outcome, Outcome::Converged);
  EXPECT_NEAR(right.x, 1, kEps);
  // With the root at the left end fa * fx is never negative: every step moves a, and the
  // midpoints run towards b, as a student following the rule computes them too.
  const MethodRun left = Bisection(kWholeRoots, 1, 1.5f);
  EXPECT_EQ(left.outcome, Outcome::Converged);
  EXPECT_EQ(left.thirdX, 1.4375f);
  EXPECT_NEAR(left.x, 1.5f, kEps);
}

TEST(RootfindBisectionTest, SameSignAtBothEnds) {
  EXPECT_TRUE(SameSignAtEnds(Variant2(), 3, 4));
  EXPECT_TRUE(SameSignAtEnds(Variant2(), -1, 1));
  EXPECT_FALSE(SameSignAtEnds(Variant2(), 0, 2));
}

TEST(RootfindBisectionTest, SignOfTheProductIsJudgedBelowTheSingleRange) {
  // f(x) = x^3: f(1.2E-15) is the smallest positive single, and fa * fx lies far below the
  // single range; its sign still decides, so the interval closes in on the root 0 from the left.
  const float a = 1.2e-15f;
  ASSERT_GT(F(kCube, a), 0);
  EXPECT_TRUE(SameSignAtEnds(kCube, a, 1.3e-15f));
  const MethodRun run = Bisection(kCube, a, -1);
  EXPECT_EQ(run.iterations, 7);
  EXPECT_EQ(run.thirdX, -0.125f);
  EXPECT_EQ(run.x, -0.0078125f);
}

TEST(RootfindStopTestTest, EpsIsOneHundredthAsASingle) {
  // 0.01 as a single is 0.0099999998: ends 0.0099999999 apart are farther apart than EPS.
  const MethodRun bisection = Bisection(Variant2(), -1e-10f, 0.01f);
  EXPECT_EQ(bisection.iterations, 1);
  EXPECT_NEAR(bisection.x, 0.005f, 1e-9f);
  EXPECT_GT(Secants(Variant2(), -1e-10f, 0.01f).iterations, 0);
}

TEST(RootfindBisectionTest, IntervalNotLongerThanEpsRunsNoStep) {
  for (const float b : {0.005f, kEps}) {
    const MethodRun run = Bisection(Variant2(), 0, b);
    EXPECT_EQ(run.iterations, 0);
    EXPECT_FALSE(run.reachedThird);
    EXPECT_EQ(run.x, 0);
    EXPECT_EQ(run.fx, Variant2().c1);
  }
  // Only the final answer is weighed: x = 0 and f(0) = c1.
  const MethodRun run = Bisection(Variant2(), 1, 1.005f);
  const Residual r = MethodResidual(run, {100, 100, 0, 1, Variant2().c1 + 1}, kBisectionWeights);
  EXPECT_EQ(r.value, 250);
}

TEST(RootfindTangentsTest, Variant2From3) {
  const MethodRun run = Tangents(Variant2(), 3);
  EXPECT_EQ(run.outcome, Outcome::Converged);
  EXPECT_EQ(run.iterations, 4);
  EXPECT_NEAR(run.thirdX, 2.40698f, 5e-6f);
  EXPECT_NEAR(run.thirdFx, 0.224602f, 5e-7f);
  EXPECT_NEAR(run.thirdDfx, 4.61581f, 5e-6f);
  EXPECT_NEAR(run.x, 2.354618f, 5e-7f);
  EXPECT_NEAR(run.fx, 0.0000847f, 5e-8f);
  EXPECT_EQ(MethodResidual(run, OwnAnswers(run), kTangentWeights).value, 0);
}

TEST(RootfindTangentsTest, FirstStepShorterThanEpsEndsAfterOneIteration) {
  const MethodRun run = Tangents(Variant2(), 2.3546f);
  EXPECT_EQ(run.iterations, 1);
  EXPECT_FALSE(run.reachedThird);
  // The third-iteration answers are not weighed at all.
  MethodAnswers answers = OwnAnswers(run);
  answers.thirdX = answers.thirdFx = answers.thirdDfx = 1000;
  EXPECT_EQ(MethodResidual(run, answers, kTangentWeights).value, 0);
}

TEST(RootfindSecantsTest, Variant2From2And3) {
  const MethodRun run = Secants(Variant2(), 2, 3);
  EXPECT_EQ(run.outcome, Outcome::Converged);
  EXPECT_EQ(run.iterations, 6);
  EXPECT_NEAR(run.thirdX, 2.484262f, 5e-7f);
  EXPECT_NEAR(run.thirdFx, 0.619504f, 5e-7f);
  EXPECT_NEAR(run.x, 2.354885f, 5e-7f);
  EXPECT_NEAR(run.fx, 0.0011433f, 5e-8f);
  EXPECT_EQ(MethodResidual(run, OwnAnswers(run), kSecantWeights).value, 0);
}

TEST(RootfindSecantsTest, PointsCloserThanEpsRunNoStep) {
  const MethodRun run = Secants(Variant2(), 2, 2.005f);
  EXPECT_EQ(run.iterations, 0);
  EXPECT_EQ(run.x, 0);
  EXPECT_EQ(run.fx, 0);
  EXPECT_EQ(MethodResidual(run, {5, 5, 0, 1, 1}, kSecantWeights).value, 275);
}

TEST(RootfindSecantsTest, FewerThanThreeIterationsLeaveOutTheThirdTerm) {
  const MethodRun run = Secants(Variant2(), 2.35f, 2.36f + kEps);
  ASSERT_LT(run.iterations, 3);
  EXPECT_FALSE(run.reachedThird);
  MethodAnswers answers = OwnAnswers(run);
  answers.thirdX = 1000;
  EXPECT_EQ(MethodResidual(run, answers, kSecantWeights).value, 0);
}

// An error of 1 in one answer gives that answer's weight as the residual.
struct WeightCase {
  const char* name;
  MethodRun (*run)();
  float MethodAnswers::*answer;
  Weights weights;
  float expected;
};

MethodRun BisectionRun() { return Bisection(Variant2(), 0, 2); }
MethodRun TangentRun() { return Tangents(Variant2(), 3); }
MethodRun SecantRun() { return Secants(Variant2(), 2, 3); }

TEST(RootfindResidualTest, EachAnswerHasItsWeight) {
  const WeightCase cases[] = {
      {"bisection 3rd x", BisectionRun, &MethodAnswers::thirdX, kBisectionWeights, 25},
      {"bisection 3rd f", BisectionRun, &MethodAnswers::thirdFx, kBisectionWeights, 100},
      {"bisection x", BisectionRun, &MethodAnswers::finalX, kBisectionWeights, 50},
      {"bisection f", BisectionRun, &MethodAnswers::finalFx, kBisectionWeights, 200},
      {"tangents 3rd x", TangentRun, &MethodAnswers::thirdX, kTangentWeights, 50},
      {"tangents 3rd f", TangentRun, &MethodAnswers::thirdFx, kTangentWeights, 150},
      {"tangents 3rd f'", TangentRun, &MethodAnswers::thirdDfx, kTangentWeights, 100},
      {"tangents x", TangentRun, &MethodAnswers::finalX, kTangentWeights, 75},
      {"tangents f", TangentRun, &MethodAnswers::finalFx, kTangentWeights, 200},
      {"secants 3rd x", SecantRun, &MethodAnswers::thirdX, kSecantWeights, 50},
      {"secants 3rd f", SecantRun, &MethodAnswers::thirdFx, kSecantWeights, 100},
      {"secants x", SecantRun, &MethodAnswers::finalX, kSecantWeights, 75},
      {"secants f", SecantRun, &MethodAnswers::finalFx, kSecantWeights, 200},
  };
  for (const WeightCase& c : cases) {
    const MethodRun run = c.run();
    MethodAnswers answers = OwnAnswers(run);
    answers.*c.answer += 1;
    const Residual r = MethodResidual(run, answers, c.weights);
    EXPECT_EQ(r.kind, Kind::Value) << c.name;
    EXPECT_NEAR(r.value, c.expected, c.expected * 1e-5f) << c.name;
  }
}

TEST(RootfindResidualTest, ResidualBeyondTheSingleRange) {
  const MethodRun run = Tangents(Variant2(), 3);
  MethodAnswers answers = OwnAnswers(run);
  answers.finalX = 1e30f;
  EXPECT_EQ(MethodResidual(run, answers, kTangentWeights).kind, Kind::TooLarge);
}

TEST(RootfindDegenerateRunTest, ZeroDerivative) {
  const MethodRun run = Tangents(kFlat, 1);
  EXPECT_EQ(run.outcome, Outcome::ZeroDerivative);
  EXPECT_EQ(run.iterations, 1);
  EXPECT_EQ(MethodResidual(run, {}, kTangentWeights), Residual::WithRemark(OutcomeRemark(Outcome::ZeroDerivative)));
}

TEST(RootfindDegenerateRunTest, EqualValuesAtTheSecantPoints) {
  ASSERT_EQ(F(kFlat, -2), F(kFlat, 1));
  const MethodRun run = Secants(kFlat, -2, 1);
  EXPECT_EQ(run.outcome, Outcome::EqualValues);
  EXPECT_EQ(MethodResidual(run, {}, kSecantWeights), Residual::WithRemark(OutcomeRemark(Outcome::EqualValues)));
}

TEST(RootfindDegenerateRunTest, ACycleEndsAtTheIterationBound) {
  const MethodRun run = Tangents(kNewtonCycle, 0);
  EXPECT_EQ(run.outcome, Outcome::NoConvergence);
  EXPECT_EQ(run.iterations, kMaxIterations);
  EXPECT_EQ(MethodResidual(run, {}, kTangentWeights), Residual::WithRemark(OutcomeRemark(Outcome::NoConvergence)));
}

TEST(RootfindDegenerateRunTest, TheBoundAllowsExactlyItsNumberOfIterations) {
  const struct {
    const char* name;
    MethodRun (*run)(int bound);
    int needed;
  } cases[] = {
      {"bisection", [](int bound) { return Bisection(Variant2(), 0, 2, bound); }, 8},
      {"tangents", [](int bound) { return Tangents(Variant2(), 3, bound); }, 4},
      {"secants", [](int bound) { return Secants(Variant2(), 2, 3, bound); }, 6},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.run(c.needed).outcome, Outcome::Converged) << c.name;
    EXPECT_EQ(c.run(c.needed - 1).outcome, Outcome::NoConvergence) << c.name;
  }
}

TEST(RootfindDegenerateRunTest, ValuesBeyondTheSingleRange) {
  // f(1e13) is about 1e39.
  EXPECT_EQ(Tangents(Variant2(), 1e13f).outcome, Outcome::Overflow);
  EXPECT_EQ(Secants(Variant2(), 1e13f, 2e13f).outcome, Outcome::Overflow);
  EXPECT_EQ(Bisection(Variant2(), -1e13f, 1e13f).outcome, Outcome::Overflow);
  // A step that leaves the range: f'(x) is tiny next to f(x).
  EXPECT_EQ(Tangents(Cubic{1e30f, 0, 0}, 1e-20f).outcome, Outcome::Overflow);
  EXPECT_EQ(MethodResidual(Tangents(Variant2(), 1e13f), {}, kTangentWeights), Residual::WithRemark(OutcomeRemark(Outcome::Overflow)));
}

TEST(RootfindDegenerateRunTest, FarButFiniteStartsStillConverge) {
  EXPECT_EQ(Bisection(Variant2(), -1e12f, 1e12f).outcome, Outcome::Converged);
  const MethodRun tangents = Tangents(Variant2(), 1e12f);
  EXPECT_EQ(tangents.outcome, Outcome::Converged);
  EXPECT_NEAR(tangents.x, 2.354596f, kEps);
  const MethodRun secants = Secants(Variant2(), 1e12f, 2e12f);
  EXPECT_EQ(secants.outcome, Outcome::Converged);
  EXPECT_NEAR(secants.x, 2.354596f, kEps);
}

}  // namespace
}  // namespace rootfind
