// Generation of the two linsys systems: the worked variant, the row orders and the invariants
// every variant keeps.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "linear_systems.h"
#include "task_loop.h"

namespace {

using linsys::Assignment;
using linsys::LinearSystem;
using linsys::kUnknowns;

// What the task loop does before the generation: reseed with the negated variant number.
Assignment AssignmentOf(float v) {
  frame::VariantRandom random;
  random(-v);
  return linsys::GenerateAssignment(random, v);
}

TEST(LinsysGenerationTest, Variant1MatchesTheWorkedExample) {
  const Assignment a = AssignmentOf(1.0f);
  const float gaussRow1[] = {-4.64f, -4.14f, -3.36f, -3.20f};
  for (int j = 1; j <= kUnknowns; ++j) EXPECT_NEAR(a.gauss.a(1, j), gaussRow1[j - 1], 0.005f) << "x" << j;
  EXPECT_NEAR(a.gauss.b(1, 1), -0.91f, 0.005f);

  ASSERT_EQ(a.seidelRows, (linsys::RowOrder{3, 4, 1, 2}));
  const float seidelRow3[] = {0.24f, 1.39f, -5.45f, 0.61f};
  for (int j = 1; j <= kUnknowns; ++j) EXPECT_NEAR(a.seidel.a(3, j), seidelRow3[j - 1], 0.005f) << "x" << j;
  EXPECT_NEAR(a.seidel.b(3, 1), -14.69f, 0.005f);
}

TEST(LinsysGenerationTest, FirstCoefficientIsTheSecondDrawOfTheVariant) {
  // The reseeding draw itself is not used: -1 reseeds to .224007, the next draw is 3.584582E-02.
  const Assignment a = AssignmentOf(1.0f);
  EXPECT_EQ(a.gauss.a(1, 1), static_cast<float>(10.0L * (601393.0L / 16777216.0L) - 5.0L));
}

TEST(LinsysGenerationTest, DrawnZeroIsReplacedByTheNextDraw) {
  // In variant 9083 one of the first twenty draws is r = 0.5, which gives exactly 0.
  const float v = 9083.0f;
  frame::VariantRandom random;
  random(-v);
  std::vector<float> nonZero;
  bool sawZero = false;
  while (nonZero.size() < 20) {
    const auto value = static_cast<float>(10.0L * random(v) - 5.0L);
    if (value == 0.0f) {
      sawZero = true;
    } else {
      nonZero.push_back(value);
    }
  }
  ASSERT_TRUE(sawZero);
  const Assignment a = AssignmentOf(v);
  std::size_t next = 0;
  for (int i = 1; i <= kUnknowns; ++i) {
    for (int j = 1; j <= kUnknowns; ++j) EXPECT_EQ(a.gauss.a(i, j), nonZero[next++]) << i << ", " << j;
    EXPECT_EQ(a.gauss.x(i, 1), nonZero[next++]) << "x" << i;
  }
}

struct SelectorCase {
  float v;
  int selector;
};

class RowOrderSelectorTest : public ::testing::TestWithParam<SelectorCase> {};

TEST_P(RowOrderSelectorTest, LastDivisorOfOneToFourDecides) {
  EXPECT_EQ(linsys::RowOrderSelector(GetParam().v), GetParam().selector) << "variant " << GetParam().v;
}

INSTANTIATE_TEST_SUITE_P(Variants, RowOrderSelectorTest,
                         ::testing::Values(SelectorCase{7, 1}, SelectorCase{10, 2}, SelectorCase{9, 3},
                                           SelectorCase{12, 4}, SelectorCase{6, 3}, SelectorCase{8, 4},
                                           SelectorCase{1, 1}, SelectorCase{2, 2}, SelectorCase{70968, 4},
                                           SelectorCase{1e10f, 4},
                                           // 25165826 / 3 = 8388608.67 rounds to the whole single
                                           // 8388609; 25165826 / 4 = 6291456.5 stays a fraction.
                                           SelectorCase{25165826, 3},
                                           // Not whole: none of the tests holds.
                                           SelectorCase{2.5f, 1}, SelectorCase{0.5f, 1}, SelectorCase{12.75f, 1},
                                           SelectorCase{4194304.5f, 1}));

TEST(RowOrderSelectorTest, FractionalNumbersNeverPassATest) {
  // Quotients of a number that is not whole by 2, 3 or 4 never round to a whole single.
  for (float v = 0.125f; v < 5000.0f; v += 0.125f) {
    if (v == std::trunc(v)) continue;
    ASSERT_EQ(linsys::RowOrderSelector(v), 1) << v;
  }
  for (float v = 4194300.5f; v < 4194320.0f; v += 1.0f) ASSERT_EQ(linsys::RowOrderSelector(v), 1) << v;
}

TEST(ShownRowOrderTest, TableOfTheFourOrders) {
  EXPECT_EQ(linsys::ShownRowOrder(1), (linsys::RowOrder{3, 4, 1, 2}));
  EXPECT_EQ(linsys::ShownRowOrder(2), (linsys::RowOrder{2, 4, 1, 3}));
  EXPECT_EQ(linsys::ShownRowOrder(3), (linsys::RowOrder{2, 3, 4, 1}));
  EXPECT_EQ(linsys::ShownRowOrder(4), (linsys::RowOrder{2, 4, 3, 1}));
  EXPECT_THROW(linsys::ShownRowOrder(0), std::out_of_range);
  EXPECT_THROW(linsys::ShownRowOrder(5), std::out_of_range);
}

TEST(LinsysGenerationTest, VariantNumbersThatDoNotStepTheGeneratorAreRefused) {
  frame::VariantRandom random;
  for (float v : {0.0f, -5.0f, -0.0f, 1e-41f}) {
    EXPECT_THROW(linsys::GenerateAssignment(random, v), std::invalid_argument) << v;
  }
}

TEST(LinsysGenerationTest, SameVariantSameSystemsWhateverCameBefore) {
  const Assignment fresh = AssignmentOf(5.0f);
  frame::VariantRandom random;
  random(-17.0f);
  linsys::GenerateAssignment(random, 17.0f);
  random(-5.0f);
  const Assignment again = linsys::GenerateAssignment(random, 5.0f);
  for (int i = 1; i <= kUnknowns; ++i) {
    for (int j = 1; j <= kUnknowns; ++j) {
      EXPECT_EQ(fresh.gauss.a(i, j), again.gauss.a(i, j));
      EXPECT_EQ(fresh.seidel.a(i, j), again.seidel.a(i, j));
    }
    EXPECT_EQ(fresh.gauss.b(i, 1), again.gauss.b(i, 1));
    EXPECT_EQ(fresh.seidel.b(i, 1), again.seidel.b(i, 1));
  }
  EXPECT_EQ(fresh.seidelRows, again.seidelRows);
}

TEST(ColumnSumsDifferTest, EqualSumsInAnyPairFail) {
  matrix::Matrix a(kUnknowns, kUnknowns);
  for (int i = 1; i <= kUnknowns; ++i) {
    for (int j = 1; j <= kUnknowns; ++j) a(i, j) = static_cast<float>(i * j);  // sums 10, 20, 30, 40
  }
  EXPECT_TRUE(linsys::ColumnSumsDiffer(a));
  a(1, 4) = 4.0f - 10.0f;  // column 4 now sums to 30, as column 3
  EXPECT_FALSE(linsys::ColumnSumsDiffer(a));
  a(1, 4) = 4.0f;
  a(2, 1) = 12.0f;  // column 1 now sums to 20, as column 2
  EXPECT_FALSE(linsys::ColumnSumsDiffer(a));
}

TEST(ColumnSumsDifferTest, SumsAreRoundedAfterEveryTerm) {
  matrix::Matrix a(kUnknowns, kUnknowns);
  // Column 1: 1E8 + 1 - 1E8 + 0 sums to 0 in single (exactly it is 1), column 2 sums to 1.
  a(1, 1) = 1e8f;
  a(2, 1) = 1.0f;
  a(3, 1) = -1e8f;
  a(1, 2) = 1.0f;
  a(1, 3) = 2.0f;
  a(1, 4) = 3.0f;
  EXPECT_TRUE(linsys::ColumnSumsDiffer(a));
  a(1, 2) = 0.0f;  // now column 2 also sums to 0
  EXPECT_FALSE(linsys::ColumnSumsDiffer(a));
}

// Invariants over many variants, computed here from the matrices alone.
void ExpectColumnSumsPairwiseDifferent(const LinearSystem& s, float v) {
  std::vector<float> sums;
  for (int j = 1; j <= kUnknowns; ++j) {
    float sum = 0.0f;
    for (int i = 1; i <= kUnknowns; ++i) sum = static_cast<float>(static_cast<long double>(sum) + s.a(i, j));
    sums.push_back(sum);
  }
  for (int j = 0; j < kUnknowns; ++j) {
    for (int k = j + 1; k < kUnknowns; ++k) EXPECT_NE(sums[j], sums[k]) << "variant " << v;
  }
}

void ExpectRightHandSide(const LinearSystem& s, float limit, float v) {
  for (int i = 1; i <= kUnknowns; ++i) {
    double exact = 0.0;
    for (int j = 1; j <= kUnknowns; ++j) exact += static_cast<double>(s.a(i, j)) * s.x(j, 1);
    EXPECT_NEAR(s.b(i, 1), exact, 1e-4) << "variant " << v << " row " << i;
    // "####.##" holds up to 9999.99 with its sign; the systems stay far inside.
    EXPECT_LE(std::fabs(s.b(i, 1)), limit) << "variant " << v << " row " << i;
  }
}

void ExpectSolution(const LinearSystem& s, float v) {
  for (int i = 1; i <= kUnknowns; ++i) {
    EXPECT_NE(s.x(i, 1), 0.0f) << "variant " << v;
    EXPECT_GE(s.x(i, 1), -5.0f);
    EXPECT_LT(s.x(i, 1), 5.0f);
  }
}

// The generation depends only on the generator's state after the reseed. A reseed from the
// pattern 0xBF000000 + L sets the state to (L + 0xBF) mod 2^24, so every state can be reached;
// run over the whole period, this loop ends for every one of them (about 20 s), here it visits
// a spread sample of them.
TEST(LinsysGenerationTest, GenerationEndsFromStatesAcrossThePeriod) {
  frame::VariantRandom random;
  for (std::uint32_t state = 0; state < (1u << 24); state += 1021) {
    const std::uint32_t pattern = 0xBF000000u | ((state - 0xBFu) & 0xFFFFFFu);
    float reseed = 0.0f;
    std::memcpy(&reseed, &pattern, sizeof reseed);
    random(reseed);
    linsys::Draws gaussDraws(random, 1.0f);
    const LinearSystem gauss = linsys::GenerateGaussSystem(gaussDraws);
    random(reseed);
    linsys::Draws seidelDraws(random, 1.0f);
    const LinearSystem seidel = linsys::GenerateSeidelSystem(seidelDraws);
    ASSERT_TRUE(linsys::ColumnSumsDiffer(gauss.a) && linsys::ColumnSumsDiffer(seidel.a)) << state;
  }
}

// From generator state 3219020 the next four draws give a first Gauss-Seidel row whose
// diagonal magnitude equals the sum of the other three exactly (the only such state in the
// period): the row is not strictly dominant and is drawn again.
TEST(LinsysGenerationTest, RowWhoseDiagonalOnlyEqualsTheOthersIsDrawnAgain) {
  constexpr std::uint32_t kTieState = 3219020;
  constexpr std::uint32_t kReseedState = 9802109;  // the state one step before it
  const std::uint32_t pattern = 0xBF000000u | (kReseedState - 0xBFu);
  float reseed = 0.0f;
  std::memcpy(&reseed, &pattern, sizeof reseed);

  frame::VariantRandom probe;
  probe(reseed);
  ASSERT_EQ(probe.state(), kTieState);
  float tie[kUnknowns];
  float others = 0.0f;
  for (int j = 0; j < kUnknowns; ++j) {
    const long double r = probe(1.0f);
    tie[j] = static_cast<float>(j == 0 ? 25 * r - 12.5L : 5 * r - 2.5L);
    if (j > 0) others = static_cast<float>(std::fabs(static_cast<long double>(tie[j])) + others);
  }
  ASSERT_EQ(std::fabs(tie[0]), others);

  frame::VariantRandom random;
  random(reseed);
  linsys::Draws draws(random, 1.0f);
  const LinearSystem seidel = linsys::GenerateSeidelSystem(draws);
  EXPECT_NE(seidel.a(1, 1), tie[0]);
  EXPECT_NE(seidel.a(1, 2), tie[1]);
}

class LinsysInvariantsTest : public ::testing::TestWithParam<float> {};

TEST_P(LinsysInvariantsTest, EveryVariantKeepsTheStatedProperties) {
  const float first = GetParam();
  for (float v = first; v < first + 1000.0f; v += 1.0f) {
    const Assignment a = AssignmentOf(v);
    for (int i = 1; i <= kUnknowns; ++i) {
      float offDiagonal = 0.0f;
      for (int j = 1; j <= kUnknowns; ++j) {
        const float g = a.gauss.a(i, j);
        EXPECT_NE(g, 0.0f) << "variant " << v;
        EXPECT_TRUE(g >= -5.0f && g < 5.0f) << "variant " << v;
        const float s = a.seidel.a(i, j);
        EXPECT_NE(s, 0.0f) << "variant " << v;
        if (i == j) {
          EXPECT_TRUE(s >= -12.5f && s < 12.5f) << "variant " << v;
        } else {
          EXPECT_TRUE(s >= -2.5f && s < 2.5f) << "variant " << v;
          offDiagonal = static_cast<float>(std::fabs(static_cast<long double>(s)) + offDiagonal);
        }
      }
      EXPECT_GT(std::fabs(a.seidel.a(i, i)), offDiagonal) << "variant " << v << " row " << i;
    }
    ExpectColumnSumsPairwiseDifferent(a.gauss, v);
    ExpectColumnSumsPairwiseDifferent(a.seidel, v);
    ExpectSolution(a.gauss, v);
    ExpectSolution(a.seidel, v);
    ExpectRightHandSide(a.gauss, 100.0f, v);
    ExpectRightHandSide(a.seidel, 250.0f, v);
    EXPECT_EQ(a.seidelRows, linsys::ShownRowOrder(linsys::RowOrderSelector(v)));
  }
}

// Small whole numbers, large ones, the check-mode code and numbers that are not whole.
INSTANTIATE_TEST_SUITE_P(Ranges, LinsysInvariantsTest,
                         ::testing::Values(1.0f, 1000000.0f, frame::CheckModeCode() - 100.0f, 0.5f, 3.25f));

}  // namespace
