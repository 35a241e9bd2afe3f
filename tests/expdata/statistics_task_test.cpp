// Task 1 of expdata: the tables, the drawn series, the outlier passes, the interval and R1.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "expdata_variant.h"
#include "statistics_tables.h"
#include "statistics_task.h"

namespace {

using expdata::AnalyseDrawnSeries;
using expdata::AnalyseSeries;
using expdata::Residual;
using expdata::StatisticsAnswers;
using expdata::StatisticsTask;

// Task 1 of variant v as the program draws it.
StatisticsTask TaskOfVariant(float v) { return expdata::VariantOf(v).statistics; }

TEST(StatisticsTablesTest, ConstantsAreReadInTheirStoredOrder) {
  const auto& t = expdata::Tables();
  EXPECT_EQ(t.Level(1), 0.10f);
  EXPECT_EQ(t.Level(2), 0.05f);
  EXPECT_EQ(t.Level(3), 0.01f);
  EXPECT_EQ(t.Student(1, 1), 6.31f);
  EXPECT_EQ(t.Student(1, 3), 63.70f);
  EXPECT_EQ(t.Student(2, 1), 2.92f);
  EXPECT_EQ(t.Student(10, 3), 3.17f);
  EXPECT_EQ(t.Criterion(1, 1), 1.406f);
  EXPECT_EQ(t.Criterion(1, 3), 1.414f);
  EXPECT_EQ(t.Criterion(2, 1), 1.645f);
  EXPECT_EQ(t.Criterion(10, 3), 2.66f);
}

struct PassExpectation {
  int count;
  float criterion;  // k
  bool outlier;
  float low, high;  // relative deviations to 4 digits
  int excluded;     // position of the excluded outlier, 0 for none
};

struct WorkedExample {
  float variant;
  int length, level;
  std::vector<float> shown;
  std::vector<PassExpectation> passes;
  float mean, variance, left, right;
};

class StatisticsWorkedExampleTest : public ::testing::TestWithParam<WorkedExample> {};

TEST_P(StatisticsWorkedExampleTest, SeriesPassesAndInterval) {
  const WorkedExample& w = GetParam();
  const StatisticsTask task = TaskOfVariant(w.variant);
  EXPECT_EQ(task.length, w.length);
  EXPECT_EQ(task.level, w.level);
  EXPECT_EQ(task.probability, expdata::Tables().Level(w.level));
  ASSERT_EQ(task.draws.size(), 1u);
  EXPECT_FALSE(task.draws[0].catastrophe);
  EXPECT_EQ(task.Shown(), w.shown);
  const auto& passes = task.draws[0].passes;
  ASSERT_EQ(passes.size(), w.passes.size());
  for (std::size_t i = 0; i < w.passes.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(passes[i].count, w.passes[i].count);
    EXPECT_EQ(passes[i].criterion, w.passes[i].criterion);
    EXPECT_EQ(passes[i].outlier, w.passes[i].outlier);
    EXPECT_EQ(passes[i].excludedPosition, w.passes[i].excluded);
    EXPECT_NEAR(passes[i].lowDeviation, w.passes[i].low, 5e-4);
    EXPECT_NEAR(passes[i].highDeviation, w.passes[i].high, 5e-4);
  }
  EXPECT_NEAR(task.mean, w.mean, 5e-5);
  EXPECT_NEAR(task.variance, w.variance, 5e-6);
  EXPECT_NEAR(task.left, w.left, 5e-5);
  EXPECT_NEAR(task.right, w.right, 5e-5);
  EXPECT_FLOAT_EQ(task.right - task.mean, task.mean - task.left);
}

INSTANTIATE_TEST_SUITE_P(
    Variants, StatisticsWorkedExampleTest,
    ::testing::Values(
        // Level 0.10, no outlier: k = 1.974 for seven values.
        WorkedExample{1, 7, 1, {7.80f, 7.25f, 7.80f, 7.71f, 7.05f, 7.56f, 7.94f},
                      {{7, 1.974f, false, 1.786f, 1.1732f, 0}},
                      7.5871f, 0.10553f, 7.3489f, 7.8253f},
        // Level 0.05: 12.02 exceeds k = 2.24 and is excluded; eight values remain.
        WorkedExample{2, 9, 2, {9.35f, 12.02f, 10.05f, 10.02f, 9.29f, 9.79f, 9.64f, 9.93f, 10.34f},
                      {{9, 2.24f, true, 0.98902f, 2.5741f, 2}, {8, 2.17f, false, 1.5178f, 1.5994f, 0}},
                      9.8013f, 0.12967f, 9.5008f, 10.1017f}));

TEST(StatisticsTaskTest, ExcludedOutlierTakesNoPartInTheLaterPasses) {
  const StatisticsTask task = TaskOfVariant(2);
  const auto& passes = task.draws.at(0).passes;
  ASSERT_EQ(passes.size(), 2u);
  EXPECT_EQ(passes[0].criterion, 2.24f);
  EXPECT_EQ(passes[0].student, 2.31f);
  // The shorter series uses the rows of eight values: k = 2.17, t = 2.36.
  EXPECT_EQ(passes[1].criterion, 2.17f);
  EXPECT_EQ(passes[1].student, 2.36f);
  // 12.02 at position 2 changed places with the last value 10.34.
  EXPECT_EQ(passes[1].values, (std::vector<float>{9.35f, 10.34f, 10.05f, 10.02f, 9.29f, 9.79f, 9.64f, 9.93f}));
  // The screen still shows the whole series.
  EXPECT_EQ(task.Shown()[1], 12.02f);
}

TEST(StatisticsTaskTest, DrawnSeriesKeepsItsShape) {
  for (int v = 1; v <= 3000; ++v) {
    SCOPED_TRACE(v);
    const StatisticsTask task = TaskOfVariant(static_cast<float>(v));
    ASSERT_GE(task.length, 7);
    ASSERT_LE(task.length, 10);
    ASSERT_GE(task.level, 1);
    ASSERT_LE(task.level, 3);
    ASSERT_EQ(task.Shown().size(), static_cast<std::size_t>(task.length));
    for (int i = 1; i <= task.length; ++i) {
      const float y = task.Shown()[i - 1];
      const float hundredths = std::nearbyint(y * 100.0f);
      ASSERT_EQ(y, static_cast<float>(hundredths / 100.0L));
      ASSERT_GE(y, task.length);
      ASSERT_LE(y, (i == task.level ? 1.7f : 1.2f) * task.length + 0.005f);
    }
    ASSERT_LE(task.left, task.mean);
    ASSERT_GE(task.right, task.mean);
    ASSERT_GE(task.LastPass().count, 3);
  }
}

TEST(StatisticsTaskTest, SameVariantGivesTheSameSeriesWhateverWasDrawnBefore) {
  frame::VariantRandom random;
  for (int i = 0; i < 37; ++i) random();
  random(-5.0f);
  const StatisticsTask again = expdata::RunStatisticsTask(random);
  EXPECT_EQ(again.Shown(), TaskOfVariant(5).Shown());
}

TEST(StatisticsTaskTest, CatastropheDrawsTheSeriesAgainWithTheSameLengthAndLevel) {
  // Variant 17670 loses its first series down to two values.
  const StatisticsTask task = TaskOfVariant(17670);
  EXPECT_EQ(task.length, 7);
  EXPECT_EQ(task.level, 1);
  ASSERT_EQ(task.draws.size(), 2u);
  const auto& first = task.draws[0];
  ASSERT_EQ(first.passes.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(first.passes[i].count, 7 - i);
    EXPECT_TRUE(first.passes[i].outlier);
  }
  EXPECT_TRUE(first.catastrophe);
  // The second series starts a new first pass over seven values.
  const auto& second = task.draws[1];
  ASSERT_EQ(second.passes.size(), 2u);
  EXPECT_EQ(second.passes[0].count, 7);
  EXPECT_EQ(second.passes[0].values, task.Shown());
  EXPECT_EQ(first.passes[0].values, first.values);
  EXPECT_NE(first.values, task.Shown());
  EXPECT_FALSE(second.catastrophe);
  EXPECT_EQ(task.mean, task.LastPass().mean);
}

TEST(AnalyseSeriesTest, TieOfDeviationsExcludesTheMaximum) {
  // Both extremes lie 5 from the mean 5: u = 5 / sqrt(5) = 2.236 > k = 2.15 for ten values.
  const std::vector<float> series = {0, 5, 5, 5, 5, 5, 5, 5, 5, 10};
  const auto passes = AnalyseDrawnSeries(series, 1).passes;
  ASSERT_GE(passes.size(), 2u);
  EXPECT_EQ(passes[0].lowDeviation, passes[0].highDeviation);
  EXPECT_TRUE(passes[0].outlier);
  EXPECT_EQ(passes[0].excludedPosition, 10);
  // The maximum was the last element: nothing moved, the series just got shorter.
  EXPECT_EQ(passes[1].values, (std::vector<float>{0, 5, 5, 5, 5, 5, 5, 5, 5}));
}

TEST(AnalyseSeriesTest, BothExtremesOutThenTheLargerGoesFirst) {
  // Ten values, level 0.10 (k = 2.15): u_low = 2.20 and u_high = 2.27.
  const std::vector<float> series = {0, 5, 5, 5, 5, 5, 5, 5, 5, 10.2f};
  const auto passes = AnalyseDrawnSeries(series, 1).passes;
  ASSERT_EQ(passes.size(), 3u);
  EXPECT_GT(passes[0].lowDeviation, passes[0].criterion);
  EXPECT_GT(passes[0].highDeviation, passes[0].lowDeviation);
  // 10.2 was the last element, so nothing changed places.
  EXPECT_EQ(passes[1].values, (std::vector<float>{0, 5, 5, 5, 5, 5, 5, 5, 5}));
  // The minimum is tested again against the row of nine values and goes too: the last
  // element takes its place.
  EXPECT_EQ(passes[1].criterion, expdata::Tables().Criterion(7, 1));
  EXPECT_TRUE(passes[1].outlier);
  EXPECT_EQ(passes[1].excludedPosition, 1);
  EXPECT_EQ(passes[2].values, std::vector<float>(8, 5.0f));
  EXPECT_FALSE(passes[2].outlier);
}

TEST(AnalyseSeriesTest, FirstOfEqualExtremesKeepsItsPosition) {
  const auto pass = AnalyseSeries({7.5f, 9, 7, 9, 7, 8, 8}, 7, 1);
  EXPECT_EQ(pass.highPosition, 2);
  EXPECT_EQ(pass.lowPosition, 3);
}

TEST(AnalyseSeriesTest, SeriesWithoutSpreadHasNoOutlier) {
  // Eight is exact in every sum: D is 0, sigma cannot be formed, nothing deviates.
  const std::vector<float> exact(6, 8.0f);
  const auto pass = AnalyseSeries(exact, 6, 1);
  EXPECT_EQ(pass.variance, 0.0f);
  EXPECT_EQ(pass.lowDeviation, 0.0f);
  EXPECT_EQ(pass.highDeviation, 0.0f);
  EXPECT_FALSE(pass.outlier);
  EXPECT_EQ(pass.mean, 8.0f);
  // The working series can also reach equal values by exclusion.
  const auto passes = AnalyseDrawnSeries({8, 8, 8, 8, 8, 8, 30}, 3).passes;
  ASSERT_EQ(passes.size(), 2u);
  EXPECT_EQ(passes[1].variance, 0.0f);
  EXPECT_FALSE(passes[1].outlier);
}

TEST(AnalyseSeriesTest, EqualValuesWhoseSumsRoundKeepTheComputedSpread) {
  // 7.05 is not exact in single: the rounded sums leave D slightly above 0, and the pass
  // goes on as computed, with tiny deviations and no outlier.
  const std::vector<float> equal(7, 7.05f);
  const auto pass = AnalyseSeries(equal, 7, 1);
  EXPECT_GT(pass.variance, 0.0f);
  EXPECT_LT(pass.variance, 1e-4f);
  EXPECT_LT(std::fabs(pass.lowDeviation), 1e-3f);
  EXPECT_LT(std::fabs(pass.highDeviation), 1e-3f);
  EXPECT_FALSE(pass.outlier);
  EXPECT_NEAR(pass.mean, 7.05f, 1e-6);
}

TEST(AnalyseSeriesTest, SeriesLosingValuesDownToTwoIsACatastrophe) {
  // The last three values 1, 1, 2 deviate by sqrt(2) = 1.41421 > k = 1.406.
  const expdata::SeriesDraw draw = AnalyseDrawnSeries({1, 1, 2, 10, 100, 1000, 10000}, 1);
  ASSERT_EQ(draw.passes.size(), 5u);
  EXPECT_EQ(draw.passes.back().count, 3);
  EXPECT_TRUE(draw.catastrophe);
  for (const auto& pass : draw.passes) EXPECT_TRUE(pass.outlier);
}

TEST(StatisticsResidualTest, ExactAnswersGiveZeroAndEachAnswerHasItsWeight) {
  for (float v : {1.0f, 2.0f, 17670.0f}) {
    const StatisticsTask task = TaskOfVariant(v);
    const StatisticsAnswers exact{task.mean, task.variance, task.left, task.right};
    const Residual r = expdata::StatisticsResidual(task, exact);
    EXPECT_EQ(r.kind, Residual::Kind::Value);
    EXPECT_EQ(r.value, 0.0f) << v;
  }
  const StatisticsTask task = TaskOfVariant(1);
  auto residual = [&](StatisticsAnswers a) { return expdata::StatisticsResidual(task, a).value; };
  const StatisticsAnswers exact{task.mean, task.variance, task.left, task.right};
  StatisticsAnswers a = exact;
  a.mean += 0.5f;
  EXPECT_NEAR(residual(a), 0.25f, 1e-5);
  a = exact;
  a.variance += 0.5f;
  EXPECT_NEAR(residual(a), 12.5f, 1e-4);
  a = exact;
  a.left -= 0.5f;
  a.right += 0.5f;
  EXPECT_NEAR(residual(a), 0.5f, 1e-5);
}

TEST(StatisticsResidualTest, SumBeyondTheSingleRangeIsReportedAsTooLarge) {
  const StatisticsTask task = TaskOfVariant(1);
  const Residual r = expdata::StatisticsResidual(task, {3e38f, 0, 0, 0});
  EXPECT_EQ(r.kind, Residual::Kind::TooLarge);
}

}  // namespace
