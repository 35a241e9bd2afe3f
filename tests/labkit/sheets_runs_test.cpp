// The start data behind rootfind's blank tables are what a careful student chooses: each
// bisection interval brackets its root alone, the others start within a step of the student's
// table of f, and all three methods end at that root.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "root_tables.h"
#include "sheet_runs.h"

namespace {

TEST(SheetsRunsTest, RootStartDataLeadEachMethodToItsRoot) {
  for (int v = 1; v <= 300; ++v) {
    SCOPED_TRACE(v);
    frame::VariantRandom random;
    random(-static_cast<float>(v));
    const rootfind::CubicTask task = rootfind::GenerateCubic(random, static_cast<float>(v));
    std::array<float, 3> roots = task.roots;
    std::sort(roots.begin(), roots.end());
    const auto starts = labkit::RootStartData(task.roots, task.cubic);
    for (std::size_t i = 0; i < 3; ++i) {
      const labkit::RootStart& s = starts[i];
      for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(s.a < roots[k] && roots[k] < s.b, k == i);
      EXPECT_TRUE(s.near0 <= roots[i] && roots[i] <= s.near1 && s.near1 - s.near0 < 0.11f);
      const auto near = [&](float x) { return std::fabs(x - roots[i]) < 0.02f; };
      const auto bisection = rootfind::TabulateBisection(task.cubic, s.a, s.b);
      const auto tangents = rootfind::TabulateTangents(task.cubic, s.tangent);
      const auto secants = rootfind::TabulateSecants(task.cubic, s.near0, s.near1);
      ASSERT_EQ(bisection.outcome, rootfind::Outcome::Converged);
      ASSERT_EQ(tangents.outcome, rootfind::Outcome::Converged);
      ASSERT_EQ(secants.outcome, rootfind::Outcome::Converged);
      EXPECT_TRUE(near(bisection.rows.back().x)) << bisection.rows.back().x << " root " << roots[i];
      EXPECT_TRUE(near(tangents.closing->x)) << tangents.closing->x << " root " << roots[i];
      EXPECT_TRUE(near(secants.rows.back().x2.value_or(NAN))) << " root " << roots[i];
    }
  }
}

}  // namespace
