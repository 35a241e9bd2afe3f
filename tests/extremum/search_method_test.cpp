// The method an assignment names, by divisibility of the variant number.
#include <gtest/gtest.h>

#include "search_method.h"

namespace extremum {
namespace {

struct MethodCase {
  float v;
  SearchMethod method;
};

class ExtremumSearchMethod : public testing::TestWithParam<MethodCase> {};

TEST_P(ExtremumSearchMethod, FollowsTheLastDivisorThatDivides) {
  EXPECT_EQ(MethodOf(GetParam().v), GetParam().method) << GetParam().v;
}

INSTANTIATE_TEST_SUITE_P(
    WholeVariants, ExtremumSearchMethod,
    testing::Values(MethodCase{5, SearchMethod::SteepestDescent}, MethodCase{4, SearchMethod::Simplex},
                    MethodCase{9, SearchMethod::HookeJeeves}, MethodCase{6, SearchMethod::HookeJeeves},
                    MethodCase{1, SearchMethod::SteepestDescent}, MethodCase{2, SearchMethod::Simplex},
                    MethodCase{70968, SearchMethod::HookeJeeves},
                    // 2^25 is not a multiple of 3, but its quotient by 3 stored as a single is whole.
                    MethodCase{33554432.0f, SearchMethod::HookeJeeves}));

// A number that is not whole passes none of the tests; it names steepest descent, never the
// method of an earlier cycle.
INSTANTIATE_TEST_SUITE_P(
    FractionalVariants, ExtremumSearchMethod,
    testing::Values(MethodCase{2.5f, SearchMethod::SteepestDescent}, MethodCase{4.5f, SearchMethod::SteepestDescent},
                    MethodCase{0.3f, SearchMethod::SteepestDescent}, MethodCase{6.0001f, SearchMethod::SteepestDescent}));

TEST(ExtremumSearchMethodRule, AgreesWithDivisibilityForWholeVariants) {
  for (int v = 1; v <= 10000; ++v) {
    const SearchMethod expected = v % 3 == 0   ? SearchMethod::HookeJeeves
                                  : v % 2 == 0 ? SearchMethod::Simplex
                                               : SearchMethod::SteepestDescent;
    ASSERT_EQ(MethodOf(static_cast<float>(v)), expected) << v;
  }
}

}  // namespace
}  // namespace extremum
