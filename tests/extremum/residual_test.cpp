// The weighted residual of a student's minimum.
#include <limits>

#include <gtest/gtest.h>

#include "two_variable_problem.h"

namespace extremum {
namespace {

const Minimum kReference{-1.67576f, 2.51423f, 2.42565f};

TEST(ExtremumResidual, ExactAnswersGiveZero) {
  EXPECT_EQ(MinimumResidual(kReference, kReference), frame::Residual::OfSingle(0));
}

struct WeightCase {
  float dx1, dx2, df;
  float expected;
};

class ExtremumResidualWeight : public testing::TestWithParam<WeightCase> {};

TEST_P(ExtremumResidualWeight, WeighsEachErrorSquared) {
  const WeightCase& w = GetParam();
  const Minimum answer{kReference.x1 + w.dx1, kReference.x2 + w.dx2, kReference.f + w.df};
  const frame::Residual residual = MinimumResidual(kReference, answer);
  ASSERT_EQ(residual.kind, frame::Residual::Kind::Value);
  EXPECT_NEAR(residual.value, w.expected, w.expected * 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Weights, ExtremumResidualWeight,
                         testing::Values(WeightCase{0.1f, 0, 0, 2.5f}, WeightCase{0, 0.1f, 0, 5},
                                         WeightCase{0, 0, 0.1f, 0.5f}, WeightCase{-0.1f, 0, 0, 2.5f},
                                         WeightCase{1, 1, 1, 800}));

TEST(ExtremumResidual, BeyondTheSingleRangeGivesNothing) {
  // A square of a typed answer near the top of the single range does not fit a single.
  const float huge = std::numeric_limits<float>::max();
  EXPECT_EQ(MinimumResidual(kReference, Minimum{huge, 0, 0}).kind, frame::Residual::Kind::TooLarge);
  EXPECT_EQ(MinimumResidual(kReference, Minimum{0, -huge, 0}).kind, frame::Residual::Kind::TooLarge);
  EXPECT_EQ(MinimumResidual(kReference, Minimum{0, 0, 1e19f}).kind, frame::Residual::Kind::TooLarge);
  // Just inside the range the value is kept.
  const frame::Residual large = MinimumResidual(kReference, Minimum{kReference.x1, kReference.x2, 2e18f});
  ASSERT_EQ(large.kind, frame::Residual::Kind::Value);
  EXPECT_FLOAT_EQ(large.value, 2e38f);
}

}  // namespace
}  // namespace extremum
