// The variant's cubic: the worked variant, the whole redraw, and what every variant satisfies.
#include <gtest/gtest.h>

#include <cmath>

#include "cubic_task.h"
#include "number_text.h"

namespace rootfind {
namespace {

CubicTask Generated(float v) {
  frame::VariantRandom random;
  random(-v);  // the task loop's reseed
  return GenerateCubic(random, v);
}

TEST(RootfindCubicTaskTest, Variant2RootsAndCoefficients) {
  const CubicTask task = Generated(2);
  EXPECT_EQ(frame::PlainNumber(task.roots[0]), " 1.624333");
  EXPECT_EQ(frame::PlainNumber(task.roots[1]), " 2.354596");
  EXPECT_EQ(frame::PlainNumber(task.roots[2]), "-3.071668");
  EXPECT_EQ(frame::PlainNumber(task.cubic.c1), " 11.74805");
  EXPECT_EQ(frame::PlainNumber(task.cubic.c2), "-8.397302");
  EXPECT_EQ(frame::PlainNumber(task.cubic.c3), "-.9072607");
}

TEST(RootfindCubicTaskTest, TooCloseRootsAreDrawnAgainAllThree) {
  // Variant 34 first draws -3.031418, -3.100758 and 2.812217: the first two lie closer than
  // 0.25, so all three are replaced by the next three draws.
  frame::VariantRandom random;
  random(-34.0f);
  float first[3];
  for (float& r : first) r = static_cast<float>(10 * static_cast<long double>(random(34.0f)) - 5);
  ASSERT_LT(std::fabs(first[0] - first[1]), 0.25f);
  float next[3];
  for (float& r : next) r = static_cast<float>(10 * static_cast<long double>(random(34.0f)) - 5);

  const CubicTask task = Generated(34);
  EXPECT_EQ(task.roots[0], next[0]);
  EXPECT_EQ(task.roots[1], next[1]);
  EXPECT_EQ(task.roots[2], next[2]);
  EXPECT_EQ(frame::PlainNumber(task.roots[0]), "-.1665777");
}

TEST(RootfindCubicTaskTest, EveryVariantHasThreeSeparateRootsOfItsCubic) {
  for (int v = 1; v <= 3000; ++v) {
    const CubicTask task = Generated(static_cast<float>(v));
    const auto& r = task.roots;
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(r[i], -5.0f) << "variant " << v;
      EXPECT_LT(r[i], 5.0f) << "variant " << v;
      EXPECT_LT(std::fabs(F(task.cubic, r[i])), 2e-4f) << "variant " << v << " root " << r[i];
      for (int j = i + 1; j < 3; ++j) EXPECT_GE(std::fabs(r[i] - r[j]), 0.25f) << "variant " << v;
    }
    for (float c : {task.cubic.c1, task.cubic.c2, task.cubic.c3}) EXPECT_LT(std::fabs(c), 125.0f) << "variant " << v;
  }
}

TEST(RootfindCubicTaskTest, SameVariantSameCubicWhateverWasDrawnBefore) {
  frame::VariantRandom random;
  random(-7.0f);
  GenerateCubic(random, 7.0f);
  random(-2.0f);
  const CubicTask again = GenerateCubic(random, 2.0f);
  EXPECT_EQ(again.roots, Generated(2).roots);
}

TEST(RootfindCubicTaskTest, ValueAndSlopeOfAKnownCubic) {
  // (x - 1)(x - 2)(x + 3) = x^3 - 7x + 6; f'(x) = 3x^2 - 7.
  const Cubic cubic{6, -7, 0};
  EXPECT_EQ(F(cubic, 1), 0);
  EXPECT_EQ(F(cubic, -3), 0);
  EXPECT_EQ(F(cubic, -1), 12);
  EXPECT_EQ(DF(cubic, -2), 5);
  // A negative x gives a negative cube.
  EXPECT_EQ(F(Cubic{0, 0, 0}, -2), -8);
  EXPECT_EQ(DF(Cubic{0, 0, 1}, -2), 8);
}

}  // namespace
}  // namespace rootfind
