// The weighted residual of a student's minimum.
#include <limits>

#include <gtest/gtest.h>

#include "two_variable_problem.h"

namespace extremum {
namespace {

const Minimum kReference{-1.67576f, 2.51423f, 2.42565f};

TEST(ExtremumResidual, ExactAnswersGiveZero) {
  EXPECT_EQ(Residual(kReference, kReference), 0.0f);
}

struct WeightCase {
  float dx1, dx2, df;
  float expected;
};

class ExtremumResidualWeight : public testing::TestWithParam<WeightCase> {};

TEST_P(ExtremumResidualWeight, WeighsEachErrorSquared) {
  const WeightCase& w = GetParam();
  const Minimum answer{kReference.x1 + w.dx1, kReference.x2 + w.dx2, kReference.f + w.df};
  const auto value = Residual(kReference, answer);
  ASSERT_TRUE(value.has_value());
  EXPECT_NEAR(*value, w.expected, w.expected * 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Weights, ExtremumResidualWeight,
                         testing::Values(WeightCase{0.1f, 0, 0, 2.5f}, WeightCase{0, 0.1f, 0, 5},
                                         WeightCase{0, 0, 0.1f, 0.5f}, WeightCase{-0.1f, 0, 0, 2.5f},
                                         WeightCase{1, 1, 1, 800}));

TEST(ExtremumResidual, BeyondTheSingleRangeGivesNothing) {
  // A square of a typed answer near the top of the single range does not fit a single.
  const float huge = std::numeric_limits<float>::max();
  EXPECT_FALSE(Residual(kReference, Minimum{huge, 0, 0}).has_value());
  EXPECT_FALSE(Residual(kReference, Minimum{0, -huge, 0}).has_value());
  EXPECT_FALSE(Residual(kReference, Minimum{0, 0, 1e19f}).has_value());
  // Just inside the range the value is kept.
  const auto large = Residual(kReference, Minimum{kReference.x1, kReference.x2, 2e18f});
  ASSERT_TRUE(large.has_value());
  EXPECT_FLOAT_EQ(*large, 2e38f);
}

}  // namespace
}  // namespace extremum
