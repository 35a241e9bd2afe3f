// The key's answers against the real programs: the ready rows typed into each check mode give
// residual 0, and so does labkit grade on them as a class file.
#include <gtest/gtest.h>

#include <cstdlib>

#include "key_sessions.h"
#include "tool_runner.h"

namespace labkit_test {
namespace {

class KeyCheck : public testing::TestWithParam<CheckCase> {};

// A sample of whole variants, large ones and one that is not whole.
TEST_P(KeyCheck, ExactReadyRowsScoreZeroInTheRealCheckAndInGrade) {
  ExpectExactRowsScoreZero(GetParam(), "1-12,100,4321,65000,31.5");
}

INSTANTIATE_TEST_SUITE_P(Programs, KeyCheck, testing::ValuesIn(kCheckCases),
                         [](const auto& c) { return c.param.program; });

}  // namespace
}  // namespace labkit_test
