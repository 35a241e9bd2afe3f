// The draws of a variant: the unshown one-dimensional problem, the two-variable problem and
// its reference minimum.
#include <bit>
#include <cmath>
#include <cstdint>

#include <gtest/gtest.h>

#include "extremum_variant.h"

namespace extremum {
namespace {

// A generator reseeded with -v, as the task loop leaves it before the generation.
frame::VariantRandom Reseeded(float v) {
  frame::VariantRandom random;
  random(-v);
  return random;
}

Variant Generated(float v) {
  frame::VariantRandom random = Reseeded(v);
  return GenerateVariant(random, v);
}

float Drawn(float r) { return static_cast<float>(5.0L * r - 2.5L); }

TEST(ExtremumOneDimensional, Variant1IsAcceptedAtOnceWithSixDraws) {
  frame::VariantRandom random = Reseeded(1);
  random(1);
  const OneDimensionalProblem line = DrawOneDimensionalProblem(random);
  EXPECT_EQ(line.attempts, 1);
  EXPECT_EQ(line.draws, 6);
  EXPECT_LT(line.a, 0);  // a maximum
  EXPECT_FLOAT_EQ(line.left, -2.6f);
  EXPECT_FLOAT_EQ(line.right, 1.0f);
  EXPECT_LE(line.x1, line.x2);
  // The roots from the coefficients are the drawn roots, in ascending order.
  EXPECT_NEAR(line.x1, std::fmin(line.p, line.q), 1e-5);
  EXPECT_NEAR(line.x2, std::fmax(line.p, line.q), 1e-5);
}

TEST(ExtremumOneDimensional, TakesFourDrawsPerRejectedCoefficientAttemptAndSixOtherwise) {
  for (float v = 1; v <= 3000; ++v) {
    frame::VariantRandom random = Reseeded(v);
    random(v);
    const OneDimensionalProblem line = DrawOneDimensionalProblem(random);
    ASSERT_GE(line.attempts, 1);
    ASSERT_GE(line.draws, 6 + 4 * (line.attempts - 1));
    ASSERT_LE(line.draws, 6 * line.attempts);
    ASSERT_NE(line.left + line.right, 2 * line.vertex) << v;
  }
}

// The rare generator states from which the first attempt is rejected (found by walking the
// whole sequence): reseeding patterns whose next values start a rejected attempt.
struct RejectionCase {
  std::uint32_t pattern;
  int draws;  // 4 for a zero coefficient, 6 for an interval centred on the vertex, then 6
};

class ExtremumOneDimensionalRejection : public testing::TestWithParam<RejectionCase> {};

TEST_P(ExtremumOneDimensionalRejection, DrawsASecondAttempt) {
  frame::VariantRandom random;
  random(std::bit_cast<float>(GetParam().pattern));
  const OneDimensionalProblem line = DrawOneDimensionalProblem(random);
  EXPECT_EQ(line.attempts, 2);
  EXPECT_EQ(line.draws, GetParam().draws);
}

INSTANTIATE_TEST_SUITE_P(States, ExtremumOneDimensionalRejection,
                         testing::Values(RejectionCase{0x801c2a56, 10}, RejectionCase{0x8072b749, 10},
                                         RejectionCase{0x8028bb3d, 12}, RejectionCase{0x80837bfb, 12},
                                         RejectionCase{0x80ca85dd, 12}));

TEST(ExtremumTwoVariable, Variant1StartsAtTheNinthValueAndRejectsTwoAttempts) {
  // The value of the reseeding call is the first, the discarded draw the second and the
  // one-dimensional problem takes the next six.
  frame::VariantRandom random = Reseeded(1);
  for (int i = 2; i <= 8; ++i) random();
  float first[4], second[4];
  for (float& x : first) x = Drawn(random());
  for (float& x : second) x = Drawn(random());

  EXPECT_LT(std::fabs(first[0]), 0.5f);
  EXPECT_FALSE(IsUsable(CoefficientsOf(first[0], first[1], first[2], first[3])));
  EXPECT_GE(std::fabs(second[0]), 0.5f);
  EXPECT_LT(std::fabs(second[2]), 0.5f);
  EXPECT_FALSE(IsUsable(CoefficientsOf(second[0], second[1], second[2], second[3])));

  const Variant variant = Generated(1);
  EXPECT_EQ(variant.plane.attempts, 3);
  EXPECT_EQ(variant.plane.a, Drawn(random()));
  EXPECT_EQ(variant.plane.b, Drawn(random()));
}

struct WorkedVariant {
  float v;
  float k11, k22, k12, k1, k2, k0;  // to three decimals, as printed
  float x1, x2, f;
  SearchMethod method;
};

class ExtremumWorkedVariant : public testing::TestWithParam<WorkedVariant> {};

TEST_P(ExtremumWorkedVariant, GivesTheCoefficientsAndTheMinimum) {
  const WorkedVariant& w = GetParam();
  const Variant variant = Generated(w.v);
  const Coefficients& k = variant.plane.k;
  EXPECT_NEAR(k.k11, w.k11, 0.0005);
  EXPECT_NEAR(k.k22, w.k22, 0.0005);
  EXPECT_NEAR(k.k12, w.k12, 0.0005);
  EXPECT_NEAR(k.k1, w.k1, 0.0005);
  EXPECT_NEAR(k.k2, w.k2, 0.0005);
  EXPECT_NEAR(k.k0, w.k0, 0.0005);
  EXPECT_NEAR(variant.reference.x1, w.x1, 0.000005);
  EXPECT_NEAR(variant.reference.x2, w.x2, 0.000005);
  EXPECT_NEAR(variant.reference.f, w.f, 0.000005);
  EXPECT_EQ(variant.method, w.method);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, ExtremumWorkedVariant,
    testing::Values(WorkedVariant{1, 1.701f, 0.756f, 1.134f, 2.851f, -1.900f, 7.204f, -1.67576f, 2.51423f,
                                  2.42565f, SearchMethod::SteepestDescent},
                    WorkedVariant{2, 0.987f, 8.603f, 2.913f, 2.306f, -6.808f, 4.190f, -2.33668f, 0.79136f,
                                  -1.19726f, SearchMethod::Simplex}));

TEST(ExtremumTwoVariable, ReferenceIsTheFunctionAtTheExactMinimum) {
  const Variant variant = Generated(1);
  const TwoVariableProblem& p = variant.plane;
  EXPECT_EQ(variant.reference.x1, static_cast<float>(static_cast<long double>(p.b) / p.a));
  EXPECT_EQ(variant.reference.x2, static_cast<float>(static_cast<long double>(p.b) / p.c));
  // Evaluated from the stored coefficients, so close to d but not replaced by it.
  EXPECT_NEAR(variant.reference.f, p.d, 1e-5);
}

// The check compares typed answers with these singles exactly. In variants 2, 4 and 5 a sum
// kept in single precision between its terms would give another f (variant 2: -1.19725704);
// in variants 3 and 6 a constant term 2*b*b + d formed in single precision would.
TEST(ExtremumTwoVariable, ReferenceMinimumToTheBit) {
  const struct {
    float v, x1, x2, f;
  } cases[] = {
      {1, -1.67576385f, 2.51422572f, 2.42565203f},
      {2, -2.33668089f, 0.791355431f, -1.19725752f},
      {4, 0.81092912f, -0.741712511f, -1.29006982f},
      {5, 1.11778557f, -1.02398169f, 1.9277432f},
      {3, 0.563192844f, 0.400857389f, 2.45992994f},
      {6, 1.26953995f, 1.69248164f, -0.0400698967f},
  };
  for (const auto& c : cases) {
    const Minimum m = Generated(c.v).reference;
    EXPECT_EQ(m.x1, c.x1) << c.v;
    EXPECT_EQ(m.x2, c.x2) << c.v;
    EXPECT_EQ(m.f, c.f) << c.v;
  }
}

TEST(ExtremumTwoVariable, CoefficientsAreTheExpandedSquares) {
  const Coefficients k = CoefficientsOf(1.5f, -2, 0.75f, 0.25f);
  EXPECT_EQ(k.k0, 8.25f);
  EXPECT_EQ(k.k1, 6);
  EXPECT_EQ(k.k2, 3);
  EXPECT_EQ(k.k12, -2.25f);
  EXPECT_EQ(k.k11, 4.5f);
  EXPECT_EQ(k.k22, 1.125f);
  EXPECT_TRUE(IsUsable(k));
  EXPECT_FALSE(IsUsable(CoefficientsOf(1.5f, -2, 0.75f, -7.75f)));  // k0 = 0.25
  EXPECT_TRUE(IsUsable(CoefficientsOf(0.5f, 1, 1, 0)));            // 0.5 itself is usable
}

TEST(ExtremumTwoVariable, EveryAcceptedProblemHasPrintableCoefficients) {
  for (float v = 1; v <= 3000; ++v) {
    const Variant variant = Generated(v);
    const Coefficients& k = variant.plane.k;
    for (float c : {k.k0, k.k1, k.k2, k.k12, k.k11, k.k22}) {
      ASSERT_GE(std::fabs(c), 0.5f) << v;
      ASSERT_LT(std::fabs(c), 99.9995f) << v;  // fits "##.###" without an overflow mark
    }
    ASSERT_GT(k.k11, 0);
    ASSERT_GT(k.k22, 0);
    ASSERT_GE(std::fabs(variant.plane.a), 0.5f);
    ASSERT_GE(std::fabs(variant.plane.c), 0.5f);
    ASSERT_NEAR(variant.reference.f, variant.plane.d, 1e-4) << v;
  }
}

TEST(ExtremumVariant, SameVariantGivesSameDataWhateverCameBefore) {
  const Variant fresh = Generated(7);
  frame::VariantRandom random = Reseeded(123);
  GenerateVariant(random, 123);
  random(-7);
  const Variant again = GenerateVariant(random, 7);
  EXPECT_EQ(again.plane.a, fresh.plane.a);
  EXPECT_EQ(again.plane.d, fresh.plane.d);
  EXPECT_EQ(again.reference.f, fresh.reference.f);
}

TEST(ExtremumVariant, DiscardedDrawAndOneDimensionalProblemShiftTheCoefficients) {
  const Variant variant = Generated(1);
  frame::VariantRandom withoutDiscard = Reseeded(1);
  DrawOneDimensionalProblem(withoutDiscard);
  EXPECT_NE(DrawTwoVariableProblem(withoutDiscard).k.k11, variant.plane.k.k11);
  frame::VariantRandom withoutLine = Reseeded(1);
  withoutLine(1);
  EXPECT_NE(DrawTwoVariableProblem(withoutLine).k.k11, variant.plane.k.k11);
}

// Both rejection loops end from every state of the generator: the sequence is walked from
// each of its 2^24 states.
TEST(ExtremumVariant, RejectionLoopsEndFromEveryGeneratorState) {
  int longestLine = 0, longestPlane = 0;
  for (std::uint32_t state = 0; state < (1u << 24); ++state) {
    // A negative argument with top byte 0x80 reseeds to its low 24 bits plus 0x80.
    frame::VariantRandom random;
    random(std::bit_cast<float>(0x80000000u | ((state - 0x80u) & 0xFFFFFFu)));
    longestLine = std::max(longestLine, DrawOneDimensionalProblem(random).attempts);
    longestPlane = std::max(longestPlane, DrawTwoVariableProblem(random).attempts);
  }
  EXPECT_LE(longestLine, 2);
  EXPECT_LE(longestPlane, 22);
}

}  // namespace
}  // namespace extremum
